/*
 * Cuts a list at its semicolons and trims spaces from each piece, so " CustNo; ;OrderNo" gives two
 * names.
 */
#include "platform/data/NameList.h"

std::vector<String> SplitNameList(const String& names) {
    std::vector<String> out;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == String::npos) end = names.size();
        String name = names.substr(start, end - start);
        // On a blank piece npos erases everything here.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty()) out.push_back(name);
        start = end + 1;
    }
    return out;
}
