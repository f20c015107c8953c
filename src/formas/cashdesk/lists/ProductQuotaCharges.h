#pragma once
// The charges a savings product levies on a quota payment (calcular_cargos_pr) and the
// read of a product's catalogue row before a withdrawal is split (fecha_retiro). The
// capture's product split, the product movement and the product's journal lines use
// them. Plain reads: nothing here writes.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QString>
#include <vector>

class Connection;

namespace cashdesk::lists {

// cur_cargoscuota: one charge of the product levied on quota payments, with the member's
// instance and salaries, and the amount computed on the given amount.
struct QuotaCharge {
    QString ccodcargos, cdescripci, cutilporce, cutilmonto, caplicuota, capliinter, ccuentacon, ccuentaint;
    Decimal nmtoporcen, nmontomtos;
    QString cidasociad, ccoddeducc, cnumdeducc;
    Decimal cuota;                  // the instance's quota
    Decimal nsalarioas, nsalarione; // the member's salaries
    Decimal nmtocargos;             // the computed amount, two decimals
};

class ProductQuotaCharges {
public:
    explicit ProductQuotaCharges(Connection& c);

    // The total of the charges on `amount`: per charge its percentage of the amount when
    // it is a percentage, its fixed amount otherwise, each rounded to two decimals. Keeps
    // the list in cur_cargoscuota unless `closeList`. A failed read shows the engine's
    // text and answers 0 with no list (listAvailable false), which the posting refuses.
    Decimal calcular_cargos_pr(const QString& memberId, const QString& product, const QString& instance,
                               const Decimal& amount, bool closeList);
    std::vector<QuotaCharge> cur_cargoscuota;
    bool listAvailable = false;

    // The product's catalogue row into cur_dedretiro; false after a failed read (shown).
    bool fecha_retiro(const QString& product);
    Cursor cur_dedretiro;

    // One charge's amount on `amount`.
    static Decimal chargeAmount(const QuotaCharge& charge, const Decimal& amount);

private:
    Connection& m_c;
};

}  // namespace cashdesk::lists
