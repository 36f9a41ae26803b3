/*
 * Paints rows of tabs and the frame below them as one widget. The constructor breaks the captions
 * into rows and stores a box for each tab, and paintEvent draws from those boxes, with the first
 * tab as the selected one. The breaks depend on the look's width, so a later resize changes the
 * frame but does not move the tabs.
 */
#include "PlainTabs.h"

#include <QPainter>

namespace {
constexpr int kTabHeight = 18;
constexpr int kTabPadding = 16;  // on either side of a caption
constexpr int kEdge = 2;         // before the first tab of a row
constexpr int kTabsGap = 2;      // between the last row and the frame

class RowsOfTabs : public QWidget {
public:
    RowsOfTabs(const TabsLook& look, const QFont& font, QWidget* parent) : QWidget(parent) {
        setGeometry(look.x, look.y, look.width, look.height);
        setFont(font);
        const QFontMetrics metrics(font);
        int x = kEdge, row = 0;
        for (const char* caption : look.captions) {
            const QString text = QString::fromUtf8(caption);
            const int width = metrics.horizontalAdvance(text) + 2 * kTabPadding;
            // At a width of 200 a tab may end at 198; one that would end at 199 starts a new row.
            // The first test keeps a tab too wide for any row from leaving an empty row before it.
            if (x > kEdge && x + width > look.width - kEdge) {
                ++row;
                x = kEdge;
            }
            tabs_.push_back({QRect(x, row * kTabHeight, width, kTabHeight), text});
            x += width;
        }
        // Without captions this still counts one row, so the frame keeps its place below a blank
        // strip.
        rows_ = row + 1;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPalette& colours = palette();
        // Light from the top left; a tab is open at its foot.
        auto edges = [&](const QRect& r, bool open) {
            painter.fillRect(r.left(), r.top(), r.width() - 1, 1, colours.light());
            painter.fillRect(r.left(), r.top(), 1, r.height() - (open ? 0 : 1), colours.light());
            painter.fillRect(r.right(), r.top(), 1, r.height(), colours.mid());
            if (!open) painter.fillRect(r.left(), r.bottom(), r.width(), 1, colours.mid());
        };
        // With two rows the frame starts at y = 2 * 18 + 2 = 38 and takes the remaining height.
        edges(QRect(0, rows_ * kTabHeight + kTabsGap, width(), height() - rows_ * kTabHeight - kTabsGap), false);
        for (size_t i = 0; i < tabs_.size(); ++i) {
            const bool selected = i == 0;
            // The selected tab grows down by the gap: in a single row it covers y 0 to 19 and
            // meets the frame's top line at 20.
            const QRect r = selected ? tabs_[i].box.adjusted(0, 0, 0, kTabsGap) : tabs_[i].box;
            if (selected) painter.fillRect(r.adjusted(1, 1, -1, 0), colours.light());
            edges(r, true);
            QFont caption = font();
            caption.setBold(selected);
            painter.setFont(caption);
            painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, tabs_[i].caption);
        }
    }

private:
    struct Tab {
        QRect box;
        QString caption;
    };
    std::vector<Tab> tabs_;
    int rows_ = 1;
};
}  // namespace

QWidget* Tabs(const TabsLook& look, const QFont& font, QWidget* parent) { return new RowsOfTabs(look, font, parent); }
