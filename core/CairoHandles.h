#pragma once

// The cairo handles the toolkit's headers name, declared the way cairo
// declares them: a program that only passes a context or surface on needs no
// cairo header; one that draws with cairo includes <cairo.h> itself (the
// declarations agree).
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
