#pragma once
// A report written as a PDF file: each page at the report's size, the fonts
// embedded, the texts kept as text. Throws EFCreateError when the file cannot
// be written. There must be a page.
#include <vector>

#include "platform/reports/PageLayout.h"

void WriteReportPdf(const std::vector<TReportPage>& pages, const String& path, const String& title);
