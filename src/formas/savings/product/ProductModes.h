#pragma once
// The product screen's part of the maintenance cycle, with no widget: which controls
// are locked, editable or hidden (and the values set) when a product is only shown
// (met_desactvobjs), when it is modified (met_actuobjsmod) and when a new one is begun
// (met_actuobjsinc). Each is a function of the controls' values and of what the screen
// read: the installation (client code and switches), the accounting parameter
// cmodctacon read at that moment, and the signed-in user's right over disbursement
// restrictions.
#include "ProductColumnList.h"
#include "ProductSurface.h"

#include <QHash>
#include <QString>
#include <optional>

struct ProductModeContext {
    const ProductColumnList* list = nullptr;
    // coparametr.cmodctacon read now: true allows changing the accounts, false ("N")
    // forbids it, nothing when it could not be read (the rule is skipped).
    std::optional<bool> cmodctacon;
    // The signed-in user's geadminusu.cprestdese is "S" (an unread row counts as not).
    bool userMayRestrict = false;
    // New product: the first entry of each list that starts on it (currency, group,
    // frequency, entry type), and the proposed priority (nothing: keep what is shown).
    QHash<QString, Value> firstEntries;
    std::optional<int> proposedPriority;
};

// What a mode leaves for the screen besides the controls.
struct ProductModeOutcome {
    bool prp_cmodctacon = true;
    QString focus;            // the control that takes the focus
    QString vpbc_codmoneda;   // the product's currency, published
};

namespace product_modes {

// The controls that keep, in a new product, what the product shown held: the comment
// (client 0026), the disbursement days and months (0045), the liquidation charge, and
// the capitalisation type and cut-off day.
const QStringList& keptForNew();

void lock(ProductSurface& s);
ProductModeOutcome modify(ProductSurface& s, const ProductModeContext& cx);
ProductModeOutcome newProduct(ProductSurface& s, const ProductModeContext& cx, const ProductControls& defaults);

// "Prioridad en liquidación" shows n right-aligned in three characters.
QString priorityEntry(int n);

}  // namespace product_modes
