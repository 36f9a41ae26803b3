#include "testing/PdfProbe.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace {

// Quotes a path for the shell.
std::string Quoted(const std::string& path) {
    std::string out = "'";
    for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
    return out;
}

}  // namespace

std::string PdfText(const std::string& pdf) { return Run("pdftotext -layout " + Quoted(pdf) + " -"); }

std::vector<std::string> PdfPageTexts(const std::string& pdf) {
    std::vector<std::string> pages;
    std::string text = PdfText(pdf);
    size_t start = 0;
    for (size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
        pages.push_back(text.substr(start, feed - start));
    return pages;
}

PdfInfo ReadPdfInfo(const std::string& pdf) {
    PdfInfo info;
    std::istringstream lines(Run("pdfinfo " + Quoted(pdf)));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Pages:", 0) == 0) info.Pages = std::stoi(line.substr(6));
        if (line.rfind("Page size:", 0) == 0)
            std::sscanf(line.c_str() + 10, " %lf x %lf", &info.WidthPoints, &info.LengthPoints);
    }
    return info;
}

std::vector<PdfFont> PdfFonts(const std::string& pdf) {
    std::vector<PdfFont> fonts;
    std::istringstream lines(Run("pdffonts " + Quoted(pdf)));
    std::string line;
    std::getline(lines, line);  // the titles
    const size_t emb = line.find("emb");
    std::getline(lines, line);  // the rule
    while (std::getline(lines, line)) {
        if (line.size() <= emb) continue;
        fonts.push_back({line.substr(0, line.find(' ')), line.compare(emb, 3, "yes") == 0});
    }
    return fonts;
}

Dib RenderPdfPage(const std::string& pdf, int page, int dotsPerInch) {
    const std::string p = std::to_string(page);
    const std::string ppm = Run("pdftoppm -r " + std::to_string(dotsPerInch) + " -f " + p + " -l " + p + " " + Quoted(pdf));
    // P6, width, height, maximum 255, then red-green-blue bytes.
    std::istringstream in(ppm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    if (magic != "P6" || maximum != 255 || width <= 0 || height <= 0) throw std::runtime_error("pdftoppm wrote no page");
    Dib dib;
    dib.width = width;
    dib.height = height;
    dib.bitsPerPixel = 32;
    dib.pixels.assign(static_cast<size_t>(dib.Stride()) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            char rgb[3];
            in.read(rgb, 3);
            uint8_t* px = dib.Row(y) + x * 4;
            px[0] = static_cast<uint8_t>(rgb[2]);
            px[1] = static_cast<uint8_t>(rgb[1]);
            px[2] = static_cast<uint8_t>(rgb[0]);
        }
    if (!in) throw std::runtime_error("pdftoppm wrote a short page");
    return dib;
}
