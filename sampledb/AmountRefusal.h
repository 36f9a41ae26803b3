#pragma once
// The query programs' box for a typed amount that does not read as a
// decimal number (DecimalText.h): no statement is built from it.
void ShowAmountRefusal();
