#pragma once
// The budget items of an employer and its payroll concepts, as the budget-items screen
// (plpartidas) shows and saves them: every savings product and credit line with the
// employer's budget item (cCodPresup) and sending file (cNombArchi) of plcodpresu, and
// every payroll type of the employer's four slots with its credit concept (cCodConcep)
// and product movement (cCodMovimi) of ASInstiMov.
//
// A save replaces the employer's rows of both tables in one transaction with its audit
// line: a product or line gets a row when a budget item or a file is given, a payroll
// type when a concept or a movement is given. Widths, the concepts (crconcepto) and the
// movements (detipmovim) are checked first, and the first failure leaves both tables as
// they were.
#include "db/Connection.h"

#include <QString>

namespace payroll {

class BudgetItems {
public:
    // The item rows: ctipo ("PR" product, "CR" credit line), ccodigo, cdescripc,
    // ccodpresup, cnombarchi. The concept rows: ctipoplani, cnombtipop, ccodconcep,
    // ccodmovimi.
    static QStringList itemColumns();
    static QStringList conceptColumns();

    struct Loaded {
        bool ok = false;
        QString message;
        QString employerName;   // empty when the employer does not exist
        Cursor items{itemColumns()};
        Cursor concepts{conceptColumns()};
    };
    struct Result {
        bool ok = false;
        QString message;
    };

    explicit BudgetItems(Connection& c) : m_c(c) {}

    Loaded load(const QString& employer);
    // `screen` names the screen in the audit line.
    Result save(const QString& employer, const Cursor& items, const Cursor& concepts, const QString& screen);

private:
    Result check(const Cursor& items, const Cursor& concepts);
    Connection& m_c;
};

}  // namespace payroll
