/*
 * Turns a member list into a printable heading: one label line of column names and, on request, a
 * padded text line per member. The widths are worked out once, in column order, and kept beside
 * the list that moves into the heading; both must keep that order for the text lines to come out
 * right.
 */
#include "StatementRun.h"

#include "formas/statements/selection/SelectionColumns.h"
#include "formas/statements/selection/SelectionFilters.h"

namespace statements {

namespace {

// The widths of the columns every member list ends with.
int fixedWidth(const QString& name) {
    static const std::pair<const char*, int> widths[] = {{"emisiones", 3}, {"cdetalle", 30}, {"cnombprofe", 30},
                                                         {"insti", 80},    {"divis", 60},    {"depto", 60},
                                                         {"subdepto", 60}, {"firma", 16}};
    for (const auto& [n, w] : widths)
        if (name == QLatin1String(n)) return w;
    // A name in neither table is as wide as itself: ten letters give 10.
    return int(name.size());
}

int widthOf(const QString& name) {
    for (int n = 1; n <= kSelectionColumns; ++n)
        if (columnName(QString::fromUtf8(selectionColumn(n).title)) == name) return selectionColumn(n).width;
    return fixedWidth(name);
}

const QString kBlankDate = QStringLiteral("  /  /    ");
const QString kSignature = QStringLiteral(" _______________");

}  // namespace

// Pads or cuts each value to its column's width and adds one space: with width 3, "12345" gives
// "123 ".
QString RunHeading::concatenecampos(int row) const {
    QString out;
    for (int c = 0; c < int(widths.size()); ++c)
        out += currepo0158.value(row, c).toString().leftJustified(widths[size_t(c)], QLatin1Char(' '), true) + QLatin1Char(' ');
    return out;
}

RunHeading StatementRun::heading(Cursor cur0158, bool signature) {
    RunHeading h;
    // Dates the member does not have print as a blank date.
    for (const char* name : {"fecwsalida", "ingwentidad", "ingwinstw"}) {
        const int c = cur0158.columnIndex(QString::fromLatin1(name));
        if (c < 0) continue;
        for (int r = 0; r < cur0158.rowCount(); ++r)
            if (cur0158.value(r, c).isNull()) cur0158.row(r)[size_t(c)] = kBlankDate;
    }
    QString label;
    for (const QString& name : cur0158.columns()) {
        const int width = widthOf(name);
        h.widths.push_back(width);
        const QString upper = name.toUpper();
        // A name longer than its column stays whole: EMISIONES, width 3, takes ten places with its
        // space.
        label += upper.size() > width ? upper + QLatin1Char(' ') : upper.leftJustified(width + 1);
    }
    label.replace(QLatin1Char('W'), QLatin1Char('.')).replace(QLatin1Char('_'), QLatin1Char(' '));
    h.wklinea = signature;
    // The widths are already taken, so the column added here has none and concatenecampos() leaves
    // it out.
    if (signature) {
        label += QStringLiteral(" FIRMA");
        cur0158.addColumn(QStringLiteral("firma"), kSignature);
    }
    h.etiqueta = label;
    h.currepo0158 = std::move(cur0158);
    h.currepo0158.first();
    return h;
}

}  // namespace statements
