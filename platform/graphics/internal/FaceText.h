#pragma once
// One line of text in a font, laid out on the font's face (FaceEngines.h) and
// measured and drawn exactly as Qt's own text drawing does it. What the face
// cannot lay out alone goes through the font as before: a font its face does
// not stand for, characters the face lacks (Qt takes them from other fonts),
// right-to-left text, control, format and separator characters; and a font
// with lines (underline, strike-out) is drawn by Qt, which places them its
// own way.
#include <QFont>
#include <QString>
#include <memory>

class QPainter;
class QPointF;
class QTextLayout;

class FaceText {
public:
    FaceText(const QFont& font, const QString& text);
    ~FaceText();

    // The distance from the text's start to where text would go on: what
    // QFontMetricsF::horizontalAdvance gives for it.
    qreal Advance() const;
    // Draws the text in the painter's pen, the top of its ascent at topLeft.
    void Draw(QPainter& painter, const QPointF& topLeft) const;

private:
    QFont font_;
    QString text_;
    std::unique_ptr<QTextLayout> layout_;  // on the face; none where the font lays it out
};

// The font's ascent and its ascent and descent together, as its metrics give them.
qreal FaceAscent(const QFont& font);
qreal FaceHeight(const QFont& font);
