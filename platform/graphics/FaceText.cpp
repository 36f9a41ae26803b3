#include "platform/graphics/internal/FaceText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include "platform/graphics/internal/FaceEngines.h"

namespace {

// Whether the face alone lays the text out as Qt's text drawing does in the
// font: every character is the face's own (none comes from a fallback font),
// none runs right to left (the two reorder mixed text differently), and none
// is a control, format or separator character, which a text layout breaks at
// or shows in its own way (a soft hyphen at the end of a line, for one).
bool LaysOutAlone(const QRawFont& face, const QString& text) {
    for (char32_t c : text.toUcs4()) {
        switch (QChar::category(c)) {
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph: return false;
            default: break;
        }
        switch (QChar::direction(c)) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN: return false;
            default: break;
        }
        if (!face.supportsCharacter(c)) return false;
    }
    return true;
}

bool HasLines(const QFont& font) { return font.underline() || font.overline() || font.strikeOut(); }

}  // namespace

FaceText::FaceText(const QFont& font, const QString& text) : font_(font), text_(text) {
    if (text.isEmpty()) return;
    const std::optional<QRawFont> face = FaceAtSize(font);
    if (!face || !LaysOutAlone(*face, text)) return;
    layout_ = std::make_unique<QTextLayout>(text);
    layout_->setFont(font);  // spacing and kerning as the font has them
    layout_->setRawFont(*face);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout_->setTextOption(option);
    layout_->beginLayout();
    layout_->createLine();
    layout_->endLayout();
}

FaceText::~FaceText() = default;

qreal FaceText::Advance() const {
    if (text_.isEmpty()) return 0;
    if (!layout_) return QFontMetricsF(font_).horizontalAdvance(text_);
    return layout_->lineAt(0).horizontalAdvance();
}

void FaceText::Draw(QPainter& painter, const QPointF& topLeft) const {
    if (text_.isEmpty()) return;
    if (layout_ && !HasLines(font_)) return layout_->lineAt(0).draw(&painter, topLeft);
    painter.setFont(font_);
    painter.drawText(topLeft + QPointF(0, QFontMetricsF(font_).ascent()), text_);
}

qreal FaceAscent(const QFont& font) {
    const std::optional<QRawFont> face = FaceAtSize(font);
    return face ? face->ascent() : QFontMetricsF(font).ascent();
}

qreal FaceHeight(const QFont& font) {
    const std::optional<QRawFont> face = FaceAtSize(font);
    return face ? face->ascent() + face->descent() : QFontMetricsF(font).height();
}
