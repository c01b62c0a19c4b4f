#pragma once

// A 24 x 24 picture (a sun on a blue tile) as PNG in Base64, made for the
// demo by scripts/make-sample24.cpp; the HTML sample shows it inline.
struct DemoSamplePicture {
    static const char* base64();
};
