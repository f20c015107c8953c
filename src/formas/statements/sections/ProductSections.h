#pragma once
// The product lines (D) of a block of members: the instances of the products shown on
// statements, with their product, group, currency, rate tier, charges and pending payroll
// amount. In movement mode one line per movement of the range of the products that
// accumulate quota; in balance mode one line per instance (formats 9, 12 and 38 also the
// products that do not accumulate quota, marked "N/A "); with "Emitir Productos Que No
// Acumulan Cuota" the movements of those products too. Movements belong to their own
// instance (member, product and instance number); a product's charges are summed
// apart, so two charges never double a line. The currency factors are applied here,
// after the read.
//
// Not built here: the two sections of the summarised formats 16, 24 and 43 in balance
// mode (the movements of the statement period, and the instances without one); those
// formats get the per-instance lines.
#include "StatementSections.h"

namespace statements {

std::vector<SectionStatement> productStatements(const Connection& c, const RunOptions& o, const QStringList& ids);

// The rate a product gives where the statement asks for the product's own rate: the rate
// of its lowest tier, 0 when it has none.
bool readProductRates(Connection& c, const QStringList& products, std::map<QString, Decimal>& out, QString* error);

bool loadProductSections(Connection& c, const RunOptions& o, const QStringList& ids,
                         std::map<QString, std::vector<StatementLine>>& out, QString* error);

}  // namespace statements
