// The native number-text table once more in the Windows build, whose C
// library (mingw-w64's printf and strtod) does the conversions there.
#include "../native/number_text_test.cpp"
