// What a user would write instead of a desklab program, with Qt alone: a
// window of the program's size and title that paints its ground and its
// texts in their fonts, with Qt's own widgets where the program has them.
// The data comes as the program reads it, through Qt SQL: the same database
// (the sample's SQLite file, PeopleEntry's desktop file, or the sample's ODBC
// data source), the same statements, the rows in QTableViews with the
// program's column widths and row heights, and the first row's fields in the
// edits, memos and pictures. A report's design view is painted with QPainter,
// each text in its font at the design's scale; a window that owns a media
// player makes a QMediaPlayer when a file is opened, as the program does.
// The pictures are read with Qt's own image reading from the files the
// program reads and drawn where it draws them; StarBurst's and SineFlow's
// first frames are computed into a QImage as the programs compute theirs;
// string grids are QTableWidgets, IconRoster's list a QListWidget of the
// names it reads with every icon loaded, LetterIndex's tabs rows of tabs;
// grounds, glyphs, group boxes, status and tool bars and the MDI work
// space are Qt's own widgets, as a user's would be.
// With DESKLAB_EXIT_AFTER_FIRST_FRAME=1 it ends after its first painted
// frame, as the programs do.
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "Failure.h"
#include "PlainGrid.h"
#include "PlainPictures.h"
#include "PlainTabs.h"
#include "WindowLooks.h"

// Built three times, as a user's program links only the Qt modules it uses:
// with Qt SQL for the windows that read data, with Qt Multimedia for the one
// that owns a media player, and with neither for the rest.
#if PLAIN_SQL
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#endif
#if PLAIN_MEDIA
#include <QAudioOutput>
#include <QFileDialog>
#include <QMediaPlayer>
#include <QMenu>
#endif

namespace {
constexpr int kMenuBarHeight = 19;  // as the platform's
constexpr int kIndicatorWidth = 12;  // the grid's row indicator and its line
constexpr int kCellInset = 2;
const char* const kMoneySuffix = " р.";
const char* const kOpenMediaCaption = "Открыть...";

QFont FontOf(const char* family, int pixelSize, unsigned style) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(style & kBold);
    font.setItalic(style & kItalic);
    return font;
}

// The forms' fonts are drawn without smoothing; a report's design is smoothed.
QFont FormFont(const char* family, int pixelSize, unsigned style) {
    QFont font = FontOf(family, pixelSize, style);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFont FontOf(const TextSpot& spot) { return FormFont(spot.family, spot.pixelSize, spot.style); }

// A value as the program's field of its kind shows it: numbers with a
// decimal comma, money grouped with its suffix, dates day first.
QString Formatted(const QVariant& value, ValueFormat format) {
    if (value.isNull()) return {};
    switch (format) {
        case ValueFormat::Plain: return value.toString();
        case ValueFormat::Number: return QString::number(value.toDouble(), 'g', 15).replace('.', ',');
        case ValueFormat::Money: {
            static const QLocale russian(QLocale::Russian, QLocale::Russia);
            return russian.toString(value.toDouble(), 'f', 2) + QString::fromUtf8(kMoneySuffix);
        }
        case ValueFormat::DateTime: {
            const QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODate);
            if (!moment.isValid()) return value.toString();
            return moment.toString(moment.time() == QTime(0, 0) ? "dd.MM.yyyy" : "dd.MM.yyyy HH:mm:ss");
        }
    }
    return value.toString();
}

Qt::Alignment QtAlignment(Align align) {
    switch (align) {
        case Align::Left: return Qt::AlignLeft;
        case Align::Right: return Qt::AlignRight;
        case Align::Centre: return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

bool Holds(Shown kind) {
    return kind == Shown::Panel || kind == Shown::GroupBox || kind == Shown::ToolBar || kind == Shown::MdiArea;
}

class ColumnDelegate : public QStyledItemDelegate {
public:
    ColumnDelegate(const GridColumn& column, QObject* parent) : QStyledItemDelegate(parent), column_(column) {}
    QString displayText(const QVariant& value, const QLocale&) const override {
        return Formatted(value, column_.format);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = QtAlignment(column_.values) | Qt::AlignVCenter;
    }

private:
    const GridColumn& column_;
};

#if PLAIN_SQL
QSqlDatabase OpenDatabase(Database database) {
    switch (database) {
        case Database::None: return {};
        case Database::Sample: {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE");
            db.setDatabaseName(SAMPLE_DATABASE);
            return db;
        }
        case Database::People: {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE");
            db.setDatabaseName("Data/db1.mdb");
            return db;
        }
        case Database::Odbc: {
            QSqlDatabase db = QSqlDatabase::addDatabase("QODBC");
            db.setDatabaseName(kSampleDataSource);
            return db;
        }
    }
    return {};
}
#endif

class PlainWindow : public QWidget {
public:
    explicit PlainWindow(const WindowLook& look) : look_(look), top_(look.menu.empty() ? 0 : kMenuBarHeight) {
        setWindowTitle(QString::fromUtf8(look.title));
        resize(look.width, look.height + top_);
        if (top_) {
            auto* bar = new QMenuBar(this);
            for (const char* caption : look.menu) bar->addMenu(QString::fromUtf8(caption));
            bar->setGeometry(0, 0, look.width, kMenuBarHeight);
#if PLAIN_MEDIA
            if (look.mediaPlayer) {
                QMenu* file = bar->findChild<QMenu*>();
                connect(file->addAction(QString::fromUtf8(kOpenMediaCaption)), &QAction::triggered, this,
                        [this] { OpenMedia(); });
            }
#endif
        }
#if PLAIN_SQL
        if (look.database != Database::None) {
            db_ = OpenDatabase(look.database);
            if (!db_.open()) Fail(db_.lastError().text());
        }
        models_.resize(look.grids.size());
        if (look.record) ReadRecord(look.record);
#endif
        for (const TabsLook& tabs : look.tabs)
            Tabs(tabs, FormFont(kFormFace, kFormPixelSize, kRegular), this)->move(tabs.x, tabs.y + top_);
        for (size_t grid = 0; grid < look.grids.size(); ++grid) AddGrid(grid);
        for (const StringGridLook& grid : look.stringGrids)
            StringGrid(grid, FormFont(grid.family, grid.pixelSize, kRegular), this)->move(grid.x, grid.y + top_);
        for (const IconListLook& list : look.iconLists) AddIconList(list);
        for (const TextSpot& spot : look.texts) AddWidget(spot);
        // The same picture shown twice is read once.
        for (const PictureSpot& picture : look.pictures)
            if (!pictures_.contains(picture.file))
                pictures_.insert(picture.file, PictureOf(picture.file, picture.embedded));
        frame_ = ComputedFrame(look.computed, QSize(look.width, look.height));
        const char* exit = std::getenv("DESKLAB_EXIT_AFTER_FIRST_FRAME");
        exitAfterFirstFrame_ = exit && std::strcmp(exit, "1") == 0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgb(look_.ground));
        if (!frame_.isNull()) painter.drawImage(0, top_, frame_);
        for (const PictureSpot& picture : look_.pictures)
            if (picture.width)
                painter.drawPixmap(QPoint(picture.x, picture.y + top_), pictures_[picture.file],
                                   QRect(0, 0, picture.width, picture.height));
        for (const TextSpot& spot : look_.texts) {
            if (spot.kind != Shown::Text) continue;
            const QRect box = spot.width ? QRect(spot.x, spot.y + top_, spot.width, spot.height)
                                         : QRect(spot.x, spot.y + top_, width(), height());
            if (spot.ground != kNoGround) painter.fillRect(box, QColor::fromRgb(spot.ground));
            painter.setFont(FontOf(spot));
            painter.drawText(box, QtAlignment(spot.align) | Qt::AlignTop, QString::fromUtf8(spot.text));
        }
        for (const ReportLook& report : look_.reports) PaintDesign(painter, report);
        // The children paint in the same pass, before the loop ends.
        if (exitAfterFirstFrame_) QCoreApplication::exit(0);
    }

private:
    // A detail grid after its master, whose first row it follows.
    void AddGrid(size_t index) {
        if (views_.count(index)) return;
        const GridLook& grid = look_.grids[index];
        if (grid.master >= 0) AddGrid(size_t(grid.master));
        auto* view = new QTableView(this);
        views_.insert(index);
        view->setGeometry(grid.x, grid.y + top_, grid.width, grid.height);
        view->setFont(FormFont(kGridFace, kGridPixelSize, kRegular));
        view->setTextElideMode(Qt::ElideNone);  // a value wider than its cell is cut, as the program's
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the program's grid shows its bar empty or not
        view->horizontalHeader()->setFont(view->font());
        const QFontMetrics metrics(view->font());
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
        view->verticalHeader()->setFixedWidth(kIndicatorWidth);
        view->horizontalHeader()->setFixedHeight(metrics.height() + 5);
        view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

        QAbstractItemModel* model = grid.statement ? Rows(index, view) : Titles(grid, view);
        view->setModel(model);
        // The design's columns in its order; the statement's other fields stay out of sight.
        QHeaderView& header = *view->horizontalHeader();
        std::vector<bool> shown(size_t(model->columnCount()), false);
        for (size_t c = 0; c < grid.columns.size(); ++c) {
            const GridColumn& column = grid.columns[c];
            const int field = ColumnOf(*model, column.field);
            header.moveSection(header.visualIndex(field), int(c));
            shown[size_t(field)] = true;
            const int fitted = std::max(metrics.horizontalAdvance('0') * column.characters,
                                        metrics.horizontalAdvance(QString::fromUtf8(column.field)));
            view->setColumnWidth(field, column.width ? column.width : fitted + 2 * kCellInset);
            view->setItemDelegateForColumn(field, new ColumnDelegate(column, view));
            model->setHeaderData(field, Qt::Horizontal, int(QtAlignment(column.title) | Qt::AlignVCenter),
                                 Qt::TextAlignmentRole);
        }
        for (size_t field = 0; field < shown.size(); ++field)
            if (!shown[field]) view->setColumnHidden(int(field), true);
    }

#if PLAIN_MEDIA
    // The player is made when a file is opened, as the program's is: its
    // back end starts then, not with the window.
    void OpenMedia() {
        const QString file = QFileDialog::getOpenFileName(this);
        if (file.isEmpty()) return;
        if (!player_) {
            player_ = new QMediaPlayer(this);
            player_->setAudioOutput(new QAudioOutput(player_));
        }
        player_->setSource(QUrl::fromLocalFile(file));
        player_->play();
    }
#endif

    // The columns' titles alone, for a grid whose statement has not run yet.
    static QAbstractItemModel* Titles(const GridLook& grid, QObject* parent) {
        auto* titles = new QStandardItemModel(0, int(grid.columns.size()), parent);
        for (size_t c = 0; c < grid.columns.size(); ++c)
            titles->setHeaderData(int(c), Qt::Horizontal, QString::fromUtf8(grid.columns[c].field));
        return titles;
    }

    static int ColumnOf(const QAbstractItemModel& model, const char* field) {
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.headerData(c, Qt::Horizontal).toString() == QLatin1String(field)) return c;
        Fail(QString("no field %1").arg(field));
    }

#if PLAIN_SQL
    QAbstractItemModel* Rows(size_t index, QObject* parent) {
        const GridLook& grid = look_.grids[index];
        QSqlQuery query(db_);
        query.prepare(grid.statement);
        if (grid.master >= 0) query.addBindValue(FirstRowValue(size_t(grid.master), grid.link));
        if (!query.exec()) Fail(query.lastError().text());
        auto* rows = new QSqlQueryModel(parent);
        rows->setQuery(std::move(query));
        models_[index] = rows;
        return rows;
    }

    QVariant FirstRowValue(size_t grid, const char* field) const {
        const QSqlQueryModel* rows = models_.at(grid);
        if (!rows || rows->rowCount() == 0) return {};
        return rows->record(0).value(field);
    }

    void ReadRecord(const char* statement) {
        QSqlQuery query(db_);
        if (!query.exec(statement)) Fail(query.lastError().text());
        if (query.next()) record_ = query.record();
    }

    QVariant FieldValue(const TextSpot& spot) const {
        return spot.source == kRecord ? record_.value(spot.field) : FirstRowValue(size_t(spot.source), spot.field);
    }
#else
    // Built without Qt SQL: the looks it shows read no data.
    QAbstractItemModel* Rows(size_t, QObject*) { Fail("no Qt SQL in this build of the plain window"); }
    QVariant FieldValue(const TextSpot&) const { Fail("no Qt SQL in this build of the plain window"); }
#endif

    // The names read into the list box, and each one's icon read as the program reads it.
    void AddIconList(const IconListLook& look) {
        QFile names(QString::fromUtf8(look.names));
        if (!names.open(QIODevice::ReadOnly | QIODevice::Text)) Fail("cannot read " + names.fileName());
        auto* list = new QListWidget(this);
        list->setGeometry(look.x, look.y + top_, look.width, look.height);
        list->setFont(FormFont(kFormFace, kFormPixelSize, kRegular));
        list->setUniformItemSizes(true);
        for (const QString& name : QString::fromUtf8(names.readAll()).split('\n', Qt::SkipEmptyParts)) {
            auto* item = new QListWidgetItem(name, list);
            item->setSizeHint(QSize(0, look.itemHeight));
            icons_.push_back(PictureOf((QFileInfo(name).completeBaseName() + ".ico").toUtf8().constData(), false));
        }
    }

    void AddWidget(const TextSpot& spot) {
        QWidget* widget = nullptr;
        QString text = QString::fromUtf8(spot.text);
        if (spot.field && spot.kind != Shown::Picture) {
            const QVariant value = FieldValue(spot);
            text = Formatted(value, value.typeId() == QMetaType::Double ? ValueFormat::Number : ValueFormat::Plain);
        }
        switch (spot.kind) {
            case Shown::Text: return;
            case Shown::Button: widget = new QPushButton(text, this); break;
            case Shown::Edit: widget = new QLineEdit(text, this); break;
            case Shown::StaticText: {
                auto* label = new QLabel(text, this);
                label->setAlignment(QtAlignment(spot.align) | Qt::AlignVCenter);
                widget = label;
                break;
            }
            case Shown::Panel: {
                auto* panel = new QFrame(this);
                panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                widget = panel;
                break;
            }
            case Shown::GroupBox: widget = new QGroupBox(text, this); break;
            case Shown::StatusBar: widget = new QStatusBar(this); break;
            case Shown::ToolBar: widget = new QToolBar(this); break;
            case Shown::MdiArea: widget = new QMdiArea(this); break;
            case Shown::ScrollBar: widget = new QScrollBar(Qt::Vertical, this); break;
            case Shown::Memo: {
                auto* memo = new QPlainTextEdit(text, this);
                memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the program's memos have none
                widget = memo;
                break;
            }
            case Shown::ToolButton: widget = new QToolButton(this); break;
            case Shown::Picture: {
                auto* picture = new QLabel(this);
                QPixmap pixmap;
                pixmap.loadFromData(FieldValue(spot).toByteArray());
                picture->setPixmap(pixmap);
                picture->setAlignment(Qt::AlignCenter);
                picture->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
                widget = picture;
                break;
            }
        }
        widget->setFont(FontOf(spot));
        widget->setGeometry(spot.x, spot.y + top_, spot.width, spot.height);
        // What holds other controls lies beneath them.
        if (Holds(spot.kind)) widget->lower();
        if (spot.ground != kNoGround) {
            QPalette palette = widget->palette();
            palette.setColor(spot.kind == Shown::StaticText ? QPalette::Window : QPalette::Base,
                             QColor::fromRgb(spot.ground));
            widget->setPalette(palette);
            widget->setAutoFillBackground(spot.kind == Shown::StaticText);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (spot.glyph) button->setIcon(QIcon(GlyphOf(spot.glyph, spot.glyphCell)));
            if (spot.drawnGlyph != DrawnGlyph::None) {
                const QPixmap glyph = GlyphOf(spot.drawnGlyph);
                button->setIcon(QIcon(glyph));
                button->setIconSize(glyph.size());
            }
        }
        if (auto* tool = qobject_cast<QToolButton*>(widget)) tool->setAutoRaise(spot.flat);
        widget->setEnabled(spot.enabled);
    }

    // The report's design view: a white page, its bands outlined in grey
    // with their kinds at their feet, and the design's texts.
    void PaintDesign(QPainter& painter, const ReportLook& report) const {
        auto pixels = [](double mm) { return int(std::lround(mm * kDesignPixelsPerMm)); };
        auto box = [&](double left, double top, double width, double height) {
            return QRect(report.x + pixels(left), report.y + top_ + pixels(top), pixels(width), pixels(height));
        };
        auto points = [](double pt) { return int(std::lround(pt * 96 / 72)); };
        painter.save();
        painter.setClipRect(report.x, report.y + top_, report.width, report.height);
        painter.fillRect(box(0, 0, report.pageWidth, report.pageLength), Qt::white);
        const QFont caption = FontOf(kReportFace, points(kBandCaptionPoints), kRegular);
        for (const ReportBand& band : report.bands) {
            const QRect r = box(band.left, band.top, band.width, band.height);
            painter.setPen(QColor::fromRgb(kDesignOutline));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.setFont(caption);
            painter.drawText(box(band.left + 0.5, band.top + band.height - kBandCaptionHeight, band.width / 2,
                                 kBandCaptionHeight),
                             Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(band.caption));
        }
        for (const ReportText& text : report.texts) {
            const QRect r = box(text.left, text.top, text.width, text.height);
            painter.setPen(QColor::fromRgb(text.color));
            painter.setFont(FontOf(kReportFace, points(text.points), text.style));
            painter.drawText(r, (text.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop,
                             QString::fromUtf8(text.text));
            painter.setPen(QColor::fromRgb(text.outlined ? kDesignOutline : 0));
            if (text.outlined) painter.drawRect(r.adjusted(0, 0, -1, -1));
            if (text.ruleBelow) painter.drawLine(r.bottomLeft(), r.bottomRight());
            if (text.ruleAbove) painter.drawLine(r.topLeft(), r.topRight());
        }
        painter.restore();
    }

    const WindowLook& look_;
    const int top_;
    QHash<QString, QPixmap> pictures_;  // by file
    QImage frame_;                      // the computed first frame, if the program computes one
    std::vector<QPixmap> icons_;        // the icon lists' icons
    std::set<size_t> views_;  // the grids made
#if PLAIN_SQL
    QSqlDatabase db_;
    std::vector<QSqlQueryModel*> models_;  // each grid's rows, null for one not filled
    QSqlRecord record_;
#endif
#if PLAIN_MEDIA
    QMediaPlayer* player_ = nullptr;
#endif
    bool exitAfterFirstFrame_ = false;
};
}  // namespace

int main(int argc, char** argv) {
    const WindowLook* look = argc == 2 ? LookOf(argv[1]) : nullptr;
    if (!look) {
        std::fprintf(stderr, "usage: %s <program of the table>\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    PlainWindow window(*look);
    window.show();
    return application.exec();
}
