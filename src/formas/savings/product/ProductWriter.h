#pragma once
// Writing a savings product from the product screen's controls, with no widget: the
// inverse of ProductReader. statement() is met_actusentsql: the insert's values, one per
// listed column in list order; the update's assignments (every listed column but the
// code, the creation stamp and the creating user; cremovcain only for clients 0094,
// 0200 and 0156; the multi-quota group only for product "0013"); the condition and the
// key read again, from the zero-padded code. Each value is a typed Value of its column.
//
// The SINPE daily restriction of client 041700 goes with the row: the screen's
// met_procpossalv calls recordRestriction() inside the save's transaction, after the
// row is written, so the row and the restriction are stored together or not at all. It
// is recorded only for the product whose restriction the screen shows ("0019"), never
// on a delete.
#include "ProductColumnList.h"
#include "ProductControls.h"

#include "clases/maintenance/MaintenanceCallbacks.h"
#include "db/Connection.h"

#include <QDateTime>
#include <QString>

// What the writing takes from outside the controls.
struct ProductWriteContext {
    QDateTime now;      // the working date vpbdfechahoy with the time of day
    QString userName;   // vpbc_nomusuario
    // The signed-in workstation's: the working date, the clock's time, the user's name.
    static ProductWriteContext current();
};

class ProductWriter {
public:
    explicit ProductWriter(ProductColumnList list) : m_list(std::move(list)) {}

    SaveStatement statement(const ProductControls& controls, MaintenanceAction action,
                            const ProductWriteContext& context) const;
    // The product code: the number of txtcoddedu zero-padded to four digits.
    static QString code(const ProductControls& controls);
    // The value written into one listed column.
    Value written(const QString& column, const ProductControls& controls, const ProductWriteContext& context) const;

    // Whether saving this product records its SINPE restriction.
    bool recordsRestriction(const ProductControls& controls) const;
    // Usp_Ins_Deduc_InsertRestricc with the code, service "005" and the amount of
    // txfmtorest (0 while check1 is clear), on the caller's transaction; false with the
    // reason when the call fails (a sentence of ours, then the procedure's own text).
    bool recordRestriction(Connection& conn, const ProductControls& controls, QString* error = nullptr) const;

    const ProductColumnList& list() const { return m_list; }

private:
    ProductColumnList m_list;
};
