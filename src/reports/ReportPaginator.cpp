#include "ReportPaginator.h"

namespace {

constexpr double kTolerance = 1e-6;

class Pager {
public:
    Pager(const ReportLayout& layout, int rowCount)
        : m_layout(layout), m_rowCount(rowCount) {
        double printable = layout.pageLayout().paintRect(QPageLayout::Millimeter).height();
        m_bodyBottom = printable - (layout.pageFooter.present() ? layout.pageFooter.height : 0);
    }

    std::vector<ReportPage> pages;

    void start() {
        pages.emplace_back();
        m_y = 0;
        m_hasContent = false;
        m_pageFirstRow = m_pageLastRow = -1;
        if (pages.size() == 1 && m_layout.title.present())
            push(PlacedBand::Kind::Title, m_layout.title, -1, m_rowCount > 0 ? 0 : -1, 0, m_rowCount - 1);
        m_headerIndex = -1;
        if (m_layout.pageHeader.present()) {
            m_headerIndex = int(pages.back().bands.size());
            push(PlacedBand::Kind::PageHeader, m_layout.pageHeader, -1, -1, 0, m_rowCount - 1);
        }
    }

    void finish() {
        ReportPage& page = pages.back();
        // A page that printed no row shows, in its page bands, the last row of the report.
        int firstRow = m_pageFirstRow >= 0 ? m_pageFirstRow : m_rowCount - 1;
        int lastRow = m_pageLastRow >= 0 ? m_pageLastRow : m_rowCount - 1;
        if (m_headerIndex >= 0) page.bands[size_t(m_headerIndex)].row = firstRow;
        if (m_layout.pageFooter.present()) {
            PlacedBand b{PlacedBand::Kind::PageFooter, &m_layout.pageFooter};
            b.y = m_bodyBottom;
            b.row = lastRow;
            b.first = 0;
            b.last = m_rowCount - 1;
            page.bands.push_back(b);
        }
    }

    // Moves to a new page unless `height` fits in what is left of this one. A page that
    // holds nothing but its title and header takes the band anyway, so a band taller
    // than the page cannot loop.
    void ensureRoom(double height) {
        if (m_y + height <= m_bodyBottom + kTolerance || !m_hasContent) return;
        finish();
        start();
    }

    // A band of a sub-band's cursor: its own rows, not the report's (the page header and
    // footer keep the report's rows of the page).
    void placeFrom(const Cursor& source, PlacedBand::Kind kind, const ReportBand& band, int row) {
        if (!band.present()) return;
        ensureRoom(band.height);
        push(kind, band, -1, row, 0, source.rowCount() - 1);
        pages.back().bands.back().source = &source;
        m_hasContent = true;
    }

    void place(PlacedBand::Kind kind, const ReportBand& band, int level, int row, int first, int last) {
        if (!band.present()) return;
        ensureRoom(band.height);
        push(kind, band, level, row, first, last);
        m_hasContent = true;
        if (row >= 0) {
            if (m_pageFirstRow < 0) m_pageFirstRow = row;
            m_pageLastRow = row;
        }
    }

private:
    void push(PlacedBand::Kind kind, const ReportBand& band, int level, int row, int first, int last) {
        PlacedBand b{kind, &band};
        b.level = level;
        b.y = m_y;
        b.row = row;
        b.first = first;
        b.last = last;
        pages.back().bands.push_back(b);
        m_y += band.height;
    }

    const ReportLayout& m_layout;
    int m_rowCount;
    double m_bodyBottom = 0;
    double m_y = 0;
    bool m_hasContent = false;
    int m_headerIndex = -1;
    int m_pageFirstRow = -1, m_pageLastRow = -1;
};

}  // namespace

std::vector<ReportPage> ReportPaginator::paginate(const ReportLayout& layout, const Cursor& cursor,
                                                 const ReportVariables* variables) {
    const int n = cursor.rowCount();
    const int levels = int(layout.groups.size());
    std::vector<int> groupColumn;
    for (const auto& g : layout.groups) groupColumn.push_back(cursor.columnIndex(g.column));

    // breakLevel[r]: the outermost group level that changes between row r-1 and row r
    // (levels when none does); a change at one level breaks every level inside it.
    std::vector<int> breakLevel(size_t(n), 0);
    for (int r = 1; r < n; ++r) {
        int level = 0;
        while (level < levels &&
               Cursor::compare(cursor.value(r, groupColumn[size_t(level)]),
                               cursor.value(r - 1, groupColumn[size_t(level)])) == 0)
            ++level;
        breakLevel[size_t(r)] = level;
    }
    // groupEnd[level][r]: the last row of the level's group that row r belongs to.
    std::vector<std::vector<int>> groupEnd(size_t(levels), std::vector<int>(size_t(n), 0));
    for (int level = 0; level < levels; ++level)
        for (int r = n - 1; r >= 0; --r)
            groupEnd[size_t(level)][size_t(r)] =
                (r == n - 1 || breakLevel[size_t(r + 1)] <= level) ? r : groupEnd[size_t(level)][size_t(r + 1)];

    Pager pager(layout, n);
    pager.start();
    std::vector<int> groupStart(size_t(levels), 0);
    auto closeGroups = [&](int downTo, int lastRow) {
        for (int level = levels - 1; level >= downTo; --level)
            pager.place(PlacedBand::Kind::GroupFooter, layout.groups[size_t(level)].footer, level, lastRow,
                        groupStart[size_t(level)], lastRow);
    };

    for (int r = 0; r < n; ++r) {
        int opened = r == 0 ? 0 : breakLevel[size_t(r)];
        if (r > 0 && opened < levels) closeGroups(opened, r - 1);
        // The headers that open here stay on the page of the group's first row.
        double keep = layout.detail.present() ? layout.detail.height : 0;
        for (int level = opened; level < levels; ++level)
            keep += layout.groups[size_t(level)].header.height;
        if (opened < levels) pager.ensureRoom(keep);
        for (int level = opened; level < levels; ++level) {
            groupStart[size_t(level)] = r;
            pager.place(PlacedBand::Kind::GroupHeader, layout.groups[size_t(level)].header, level, r, r,
                        groupEnd[size_t(level)][size_t(r)]);
        }
        pager.place(PlacedBand::Kind::Detail, layout.detail, -1, r, r, r);
    }
    if (n > 0) closeGroups(0, n - 1);
    pager.place(PlacedBand::Kind::Summary, layout.summary, -1, n - 1, 0, n - 1);
    for (const ReportSubBand& sub : layout.subBands) {
        const Cursor* rows = variables ? variables->cursor(sub.cursor) : nullptr;
        if (!rows || rows->isEmpty()) continue;
        pager.placeFrom(*rows, PlacedBand::Kind::SubHeader, sub.header, 0);
        for (int r = 0; r < rows->rowCount(); ++r) pager.placeFrom(*rows, PlacedBand::Kind::SubDetail, sub.detail, r);
    }
    pager.finish();
    return pager.pages;
}
