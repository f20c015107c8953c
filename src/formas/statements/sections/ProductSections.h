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
// The summarised formats 16, 24 and 43 in balance mode, given their statement period,
// take two sections instead: the movements of the period, and every movement of the
// instances without one in the period (one line with empty movement columns when they
// have none), their interest in monto_inter.
#include "StatementSections.h"

#include "formas/statements/gathering/StatementPeriod.h"

#include <optional>

namespace statements {

// Formats 16, 24 and 43 in balance mode.
bool summarised(const RunOptions& o);

std::vector<SectionStatement> productStatements(const Connection& c, const RunOptions& o, const QStringList& ids,
                                                const StatementPeriod* period = nullptr);

// The summarised formats' product catalogue, read once a block before their sections:
// each product their instances can have with its own columns (its description, group,
// currency and flags), which those sections' rows leave out. None for other statements.
std::optional<std::pair<QString, Params>> productCatalogueRead(const RunOptions& o, const StatementPeriod* period);

// The rate a product gives where the statement asks for the product's own rate: the rate
// of its lowest tier, 0 when it has none.
bool readProductRates(Connection& c, const QStringList& products, std::map<QString, Decimal>& out, QString* error);

// The block's product sections as read, and the rates of the instances' products (balance
// mode's own rate).
struct ProductReads {
    Cursor catalogue;   // productCatalogueRead's rows, where the statement takes it
    std::vector<SectionRead> sections;
    std::map<QString, Decimal> rates;
};
bool readProductSections(Connection& c, const RunOptions& o, const QStringList& ids, ProductReads& out, QString* error,
                         const StatementPeriod* period = nullptr);
// Their lines, each member's after the lines it has, with the rates and currency factors.
void fillProductSections(const RunOptions& o, const ProductReads& reads, std::map<QString, std::vector<StatementLine>>& out);

// Read, room made and filled.
bool loadProductSections(Connection& c, const RunOptions& o, const QStringList& ids,
                         std::map<QString, std::vector<StatementLine>>& out, QString* error,
                         const StatementPeriod* period = nullptr);

}  // namespace statements
