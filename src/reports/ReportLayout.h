#pragma once
// A report layout: the declarative definition of a printed report, read from JSON.
// Bands are stacked down the page: the title (first page only), the page header (every
// page), the group headers and footers (one pair per level of grouping, outermost
// first), the detail (once per row), the summary (after the last row) and the page
// footer (bottom of every page). Positions and sizes are in millimetres, relative to the
// band's top-left corner inside the page margins. The JSON format is described in
// src/reports/README.md.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ReportField {
    enum class Source { Column, Variable, Text, Sum, Count, Line, Picture };
    enum class Format { Natural, Amount, Integer, Date, Text };

    Source source = Source::Text;
    QString name;       // column (Column, Sum), variable (Variable, Picture: the file's path) or text (Text)
    // A picture named by a column instead (a signature per row): the file named in the
    // column `pictureColumn`, opened only inside the folder held by the variable
    // `pictureFolder` (FolderFiles); nothing when either is empty, or the file is outside,
    // missing or unreadable.
    QString pictureColumn;
    QString pictureFolder;
    Format format = Format::Natural;
    Qt::Alignment align = Qt::AlignLeft;
    double x = 0, y = 0, width = 0, height = 0;  // height 0: down to the band's bottom
    double fontSize = 0;                         // 0: the layout's font size
    bool bold = false;
    // The text breaks into lines at blanks and line feeds to fit the width, down to the
    // field's height (a letter's paragraphs); otherwise one line, cut at the width.
    bool wrap = false;
    // The field moves right by `indentStep` mm for each unit that the row's number in
    // column `indentColumn` lies above 1 (an account's level in the chart), narrowing by
    // as much; no shift without a column.
    QString indentColumn;
    double indentStep = 0;
};

struct ReportBand {
    double height = 0;  // a band of height 0 is absent
    std::vector<ReportField> fields;
    bool present() const { return height > 0; }
};

struct ReportGroup {
    QString column;  // rows with the same value here (and in every outer group) form a group
    ReportBand header;
    ReportBand footer;
};

// A list over a named second cursor (cur_nfian, deduc2_0158 ...) printed after the
// summary: its header once, then its detail once per row of that cursor. A cursor the
// caller did not give, or without rows, prints nothing; a column that cursor lacks prints
// blank.
struct ReportSubBand {
    QString cursor;
    ReportBand header;
    ReportBand detail;
};

struct ReportLayout {
    QString name;
    QPageSize pageSize{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};  // mm: left, top, right, bottom
    QString fontFamily;                 // empty: the application's font
    bool fixedPitch = false;            // every character as wide (lines laid out by characters)
    double fontSize = 9;

    ReportBand title;
    ReportBand pageHeader;
    std::vector<ReportGroup> groups;
    ReportBand detail;
    ReportBand pageFooter;
    ReportBand summary;
    std::vector<ReportSubBand> subBands;

    // Parses the JSON text of layout `name`; nullopt with the reason in *error.
    static std::optional<ReportLayout> fromJson(const QString& name, const QByteArray& json,
                                                QString* error);

    // The page set-up in the form the paint devices take.
    QPageLayout pageLayout() const;
    // Every cursor column the layout reads (fields, totals and group columns), lower case.
    QStringList columnsUsed() const;
};
