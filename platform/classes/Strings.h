#pragma once
// A list of text lines with change notification: a query's statement, a
// memo's lines. Text joins the lines, each followed by a line break.
#include <vector>

#include "platform/classes/Events.h"

class TStrings : public TObject {
public:
    String ClassName() const override { return "TStrings"; }

    int Count() const { return static_cast<int>(lines_.size()); }
    const String& operator[](int index) const { return lines_.at(static_cast<size_t>(index)); }
    const String& Strings(int index) const { return (*this)[index]; }
    void SetStrings(int index, const String& line) {
        lines_.at(static_cast<size_t>(index)) = line;
        Changed();
    }

    int Add(const String& line) {
        lines_.push_back(line);
        Changed();
        return Count() - 1;
    }
    void Insert(int index, const String& line) {
        lines_.insert(lines_.begin() + index, line);
        Changed();
    }
    void Delete(int index) {
        lines_.erase(lines_.begin() + index);
        Changed();
    }
    void Clear() {
        if (lines_.empty()) return;
        lines_.clear();
        Changed();
    }
    void Assign(const TStrings& other) {
        lines_ = other.lines_;
        Changed();
    }
    int IndexOf(const String& line) const {
        for (int i = 0; i < Count(); ++i)
            if (lines_[static_cast<size_t>(i)] == line) return i;
        return -1;
    }

    String Text() const {
        String text;
        for (const String& line : lines_) text += line + "\n";
        return text;
    }
    // Splits at line breaks ("\r\n" or "\n"); a final break ends the last line.
    void SetText(const String& text) {
        lines_.clear();
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == String::npos) end = text.size();
            String line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(line);
            start = end + 1;
        }
        Changed();
    }

    // The lines of a text file (UTF-8, "\r\n" or "\n" line breaks); EFOpenError
    // naming the file when it cannot be read, and the lines stay as they were.
    void LoadFromFile(const String& fileName);

    TNotifyEvent OnChange;

private:
    void Changed() {
        if (OnChange) OnChange(this);
    }
    std::vector<String> lines_;
};

using TStringList = TStrings;
