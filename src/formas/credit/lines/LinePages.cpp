/*
 * Turns the credit line's column metadata into form fields and joins the six pages into one
 * screen. A page calls metadataFields for its number and either uses the fields as they come,
 * through buildFromMetadata, or adapts them first. The encoding of a column decides its kind of
 * control, and the look-up bindings decide whether a code is a combo box or plain text. The rules
 * of all pages are gathered once into a single set, which is then shared.
 */
#include "LinePages.h"

#include "schema/credit/LineColumns.h"

#include <algorithm>

using schema::credit::LineColumn;
using schema::credit::LineEncoding;

namespace line {

namespace {

// A code column chosen from a look-up list is a combo box.
bool chosenFromList(const QString& column) {
    for (const ListBinding& b : listBindings())
        if (b.column == column) return true;
    return false;
}

Field fieldOf(const LineColumn& c) {
    Field f;
    f.name = c.control();
    f.column = c.lower();
    f.caption = c.caption.isEmpty() ? c.def.name : c.caption;
    // A wide column is cut to 30 characters and one without a width gets 12: a width of 50 gives
    // 30, a width of 10 gives 10.
    f.length = c.def.width > 0 ? std::min(c.def.width, 30) : 12;
    switch (c.encoding) {
    case LineEncoding::YesNo: f.kind = FieldKind::Check; break;
    case LineEncoding::Choice:
        f.kind = FieldKind::Option;
        f.options = c.codes;
        f.values = c.codes;
        break;
    case LineEncoding::ChoiceNumber:
        f.kind = FieldKind::Option;
        f.options = c.lower() == u"nddiasbase" ? QStringList{QStringLiteral("360"), QStringLiteral("365")}
                                                 : QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                               QStringLiteral("4")};
        // Separate values are filled only when the column stores text; for a numeric column they
        // stay empty.
        if (c.def.kind == schema::ColumnKind::Text) f.values = f.options;
        break;
    case LineEncoding::Whole:
        f.kind = FieldKind::Amount;
        // One nine per digit, between 1 and 12, and 8 when the width is unknown: a width of 4
        // gives "9999" and a length of 5.
        f.mask = QString(std::clamp(c.def.width > 0 ? c.def.width : 8, 1, 12), u'9');
        f.length = f.mask.size() + 1;
        break;
    case LineEncoding::Number: f.kind = FieldKind::Amount; f.length = 14; break;
    case LineEncoding::Date: f.kind = FieldKind::Date; break;
    case LineEncoding::Account:
        f.kind = FieldKind::Account;
        f.length = 20;
        f.extra = QStringLiteral("desc");
        break;
    case LineEncoding::Code:
    case LineEncoding::CodeOrNull:
    case LineEncoding::CodeOrBlank: f.kind = chosenFromList(c.lower()) ? FieldKind::Combo : FieldKind::Text; break;
    default: f.kind = c.key || c.lower() == u"cprefijoli" ? FieldKind::Upper : FieldKind::Text;
    }
    return f;
}

}  // namespace

const std::vector<ListBinding>& listBindings() {
    static const std::vector<ListBinding> b = {
        {"clineliqui", "CurLiqui0401"},      {"ctipasient", "CurAsien0401"},   {"ctipasianu", "CurAsiAnu"},
        {"ccoddeducc", "CurDeDeducAso0401"}, {"ccodiclasi", "CurClasi0401"},   {"cgrupogara", "CurClasi0401"},
        {"ccodmoneda", "CurMoneda0401"},     {"ccodactivi", "CurActividad"},   {"ccodbenlig", "curBeneficios"},
        {"ccodprovee", "cur_proveedores"},   {"ccoddeduc1", "cur_convenioprod"}, {"ccodifuent", "curFuenteRec"},
        {"cstatusaso", "CurLstStat"},
    };
    return b;
}

std::vector<Field> metadataFields(int page) {
    std::vector<Field> fields;
    for (const LineColumn& c : schema::credit::lineColumns())
        if (c.number > 0 && c.page == page && !c.control().isEmpty()) fields.push_back(fieldOf(c));
    return fields;
}

void buildFromMetadata(int page, QWidget* container, FieldForm& form) {
    form.add(new FieldPanel(container, metadataFields(page), 1));
}

const LinePage& linePage(int page) {
    switch (page) {
    case 1: return page1();
    case 2: return page2();
    case 3: return page3();
    case 4: return page4();
    case 5: return page5();
    // Page 6 also answers for any number outside 1 to 5.
    default: return page6();
    }
}

const LineRules& screenRules() {
    // Built on first use, page by page from 1 to 6; a page without rules is skipped.
    static const LineRules rules = [] {
        LineRules r;
        for (int page = 1; page <= 6; ++page)
            if (linePage(page).rules) linePage(page).rules(r);
        return r;
    }();
    return rules;
}

}  // namespace line
