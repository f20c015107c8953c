// The first and last selected values of a list and the report's total width.
#include "formas/statements/selection/PanelHelpers.h"
#include "formas/statements/selection/SelectionColumns.h"

#include <gtest/gtest.h>

using namespace statements;

namespace {

// For "..x." this gives four entries of which only the third, N3 with code 03, is selected. The
// codes are padded to two digits.
std::vector<ListEntry> list(const QString& marks) {
    // One entry per mark, "x" selected: texts "N1".., codes "01"..
    std::vector<ListEntry> out;
    for (int i = 0; i < marks.size(); ++i)
        out.push_back({{QStringLiteral("N%1").arg(i + 1), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                       marks[i] == u'x'});
    return out;
}

// Column 1 reads the text and column 2 the code, counted from 1. A single selected entry is both
// first and last. Column 3 does not exist in these entries and gives empty texts, even with two
// entries selected.
TEST(StatementPanelHelpers, FirstAndLastSelectedInListOrder) {
    struct Case {
        const char* marks;
        int column;
        const char* menor;
        const char* mayor;
    };
    const Case cases[] = {
        {"....", 2, "", ""},   {"..x.", 2, "03", "03"}, {"x.x.", 2, "01", "03"},
        {".xxx", 1, "N2", "N4"}, {"x..x", 3, "", ""},
    };
    for (const Case& c : cases) {
        const ListRange r = met_menormayor(list(QString::fromLatin1(c.marks)), c.column);
        EXPECT_EQ(r.menor, QString::fromLatin1(c.menor)) << c.marks;
        EXPECT_EQ(r.mayor, QString::fromLatin1(c.mayor)) << c.marks;
    }
    // In list order, not by value: a list ordered by name.
    std::vector<ListEntry> byName = {{{QStringLiteral("Zeta"), QStringLiteral("01")}, true},
                                     {{QStringLiteral("Alfa"), QStringLiteral("09")}, false},
                                     {{QStringLiteral("Beta"), QStringLiteral("05")}, true}};
    EXPECT_EQ(met_menormayor(byName, 2).menor, "01");
    // The last selected code is 05 although the list holds 09: Alfa is not selected and does not
    // count.
    EXPECT_EQ(met_menormayor(byName, 2).mayor, "05");
}

// The total starts at 40 with nothing ticked, because the name is always counted; ticked columns,
// signature and sub-department add to it.
TEST(StatementPanelHelpers, TotalWidthOfTheChosenColumns) {
    SelectionFilters f;
    EXPECT_EQ(met_largorepo(f, false), 40) << "the id counts 0 and the name 40";
    struct Case {
        std::vector<int> checked;
        bool signature, subdepartment;
        int total;
    };
    // The fourth case adds 10, 15, 25, 11 and 16 for columns 3, 4, 5, 8 and 22, which makes 117.
    const Case cases[] = {
        {{18, 19}, false, false, 40},          // one-digit widths count 0
        {{}, true, false, 50},                 // the signature
        {{}, false, true, 40 + kSubdepartmentWidth},
        {{3, 4, 5, 8, 22}, false, false, 40 + 10 + 15 + 25 + 11 + 16},
        {{17, 20, 21}, true, true, 40 + 30 + 10 + kSubdepartmentWidth},
    };
    for (const Case& c : cases) {
        SelectionFilters g;
        for (int n : c.checked) g.column(n).checked = true;
        g.subdepartment = c.subdepartment;
        EXPECT_EQ(met_largorepo(g, c.signature), c.total);
    }
    // The sum over the whole table is 323, so a changed width in a column the cases above leave
    // out still fails here.
    int all = 0;
    for (int n = 1; n <= kSelectionColumns; ++n) all += selectionColumn(n).countedWidth;
    EXPECT_EQ(all, 40 + 10 + 15 + 25 * 3 + 11 * 3 + 20 * 4 + 12 * 2 + 10 * 3 + 16);
}

TEST(StatementPanelHelpers, ColumnNamesFromTitles) {
    // Letters go to lower case and keep their accents, while each blank or # becomes its own
    // underscore. "Cédula #W" has both side by side, hence two underscores.
    const std::pair<const char*, const char*> cases[] = {
        {"IdwAsociado", "idwasociado"}, {"Nombre del Asociado", "nombre_del_asociado"},
        {"Cédula #W", "cédula__w"},     {"Grupo de Interés", "grupo_de_interés"},
    };
    for (const auto& [title, name] : cases) EXPECT_EQ(columnName(QString::fromUtf8(title)), QString::fromUtf8(name));
    // The second order list has fourteen items and no sub-department.
    EXPECT_EQ(orderItemCount(2), 14);
    for (int i = 1; i <= 14; ++i) EXPECT_NE(orderColumns(2, i), orderColumns(1, 7)) << i;
    // Without the sub-department, item 7 of the first list, the second list moves up by one from
    // there: its 7 is the first list's 8 and its 14 the first list's 15. The same number therefore
    // means different columns in the two lists.
    EXPECT_EQ(orderColumns(2, 7), orderColumns(1, 8));
    EXPECT_EQ(orderColumns(2, 14), orderColumns(1, 15));
    // A number past the end gives no columns; 16 is the last item and exists in the first list
    // only.
    EXPECT_TRUE(orderColumns(1, 17).isEmpty());
    EXPECT_TRUE(orderColumns(1, 16).contains(QStringLiteral("asmaestras.cprofesaso")));
}

}  // namespace
