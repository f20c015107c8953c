#pragma once
// The controls of the product screen's three pages, generated from the record's column
// metadata (schema/savings/ProductColumns): every column that has a control gives a
// field of its page, named and captioned as the record says, of the kind its column and
// name call for; the controls that edit no column (the account descriptions and search
// buttons, the priority number, the pop-up buttons, the SINPE restriction, the
// availability tick, the authorised users' button) are the short table of extras here.
//
// Each page is laid out as frames: its boxes and its check boxes, two a row each (page 3
// adds the multi-quota table). The same list tells the rules which controls a page has and
// of which kind (every check box of page 2, every amount box, ...).
#include "clases/forms/FieldPanel.h"

#include <QString>
#include <vector>

namespace product_screen {

inline constexpr int kPages = 3;

// One control of the pages.
struct ControlDef {
    QString name;       // lower case, as the record names it
    int page = 0;       // 1..3
    FieldKind kind = FieldKind::Text;
    bool extra = false; // not a column's control
};

// A frame of a page: its objectName, its fields and how many label-control pairs a row.
struct PanelDef {
    QString frame;
    std::vector<Field> fields;
    int columns = 1;
};
// The frames of page `page` (1..3), top to bottom.
std::vector<PanelDef> panels(int page);
// Every control of the three pages, in page order.
const std::vector<ControlDef>& controls();
const ControlDef* control(const QString& name);

// The buttons that work in every mode (the three pop-ups and "Autorizar Usuarios").
const QStringList& alwaysUsable();
// The account boxes of the pages with their search buttons and description boxes.
struct AccountBox {
    QString box, button, description;
};
const std::vector<AccountBox>& accountBoxes();
const AccountBox* accountBox(const QString& box);

}  // namespace product_screen
