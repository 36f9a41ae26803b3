#pragma once
// The console stream's default form of a floating-point number: 0 for zero;
// fixed notation rounded to 6 decimals when the first significant digit's power
// of ten lies in -4..6; exponent form otherwise (1e+07, 1.234568e-05). Trailing
// zeros, and then a bare decimal point, are dropped in both forms.
#include <string>

std::string defaultFloatForm(double value);
