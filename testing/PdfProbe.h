#pragma once
// Reads a PDF back with the poppler tools, as a user's viewer would see it:
// its text laid out, its page size and count, its fonts, a page's pixels.
#include <string>
#include <vector>

#include "platform/graphics/Dib.h"

// pdftotext -layout: the texts in reading order, pages parted by form feeds.
std::string PdfText(const std::string& pdf);
// One entry per page.
std::vector<std::string> PdfPageTexts(const std::string& pdf);

struct PdfInfo {
    int Pages = 0;
    double WidthPoints = 0;
    double LengthPoints = 0;
};
PdfInfo ReadPdfInfo(const std::string& pdf);

struct PdfFont {
    std::string Name;
    bool Embedded = false;
};
std::vector<PdfFont> PdfFonts(const std::string& pdf);

// The page (from 1) rendered by pdftoppm at the resolution, as a 32-bit Dib.
Dib RenderPdfPage(const std::string& pdf, int page, int dotsPerInch);
