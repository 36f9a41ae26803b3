/*
 * Counts digits and full stops in one pass after the sign: "-2500.50" passes, "1.2.3" and "."
 * fail.
 */
#include "sampledb/DecimalText.h"

bool ReadsAsDecimalNumber(const String& text) {
    size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    int digits = 0, stops = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') ++digits;
        else if (text[i] == '.') ++stops;
        else return false;
    }
    return digits > 0 && stops <= 1;
}
