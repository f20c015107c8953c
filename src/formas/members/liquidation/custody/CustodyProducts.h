#pragma once
// The member's custody and surplus product instances, prepared for a liquidation without
// a widget, over the screen's context:
//   - met_creaproductocustodia / met_creaproductocustodi2: the custody destination (and,
//     with several pairs, origin) instances the member lacks, made as "001" with zero
//     balances and the values of his first origin instance; the products loader calls
//     them before it lists a custody member's products;
//   - met_pasarahcust: the custody history asprocusto, in the firm run's transaction;
//   - met_agregaproducto: the surplus product's instance, in the firm run's transaction.
//
// A creation pass checks everything first (the origins, the counts, the working date) and
// then writes what it makes in one transaction of its own (a savepoint inside the run's),
// each insert skipping an instance another workstation made meanwhile, so a failure
// leaves no instance behind and two workstations loading one member make one.
#include "formas/members/liquidation/LiquidationStep.h"

#include "services/Installation.h"

#include <QDate>
#include <array>

class Connection;

namespace members::liquidation {

class CustodyProducts : LiquidationStep {
public:
    CustodyProducts(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in, QDate workingDate,
                    QString memberWord);

    // 1 done, -1 failed (a refusal shown where there is one).
    int met_creaproductocustodia(const QString& origin, const QString& destination);
    int met_creaproductocustodi2(const QString& origin, const std::array<QString, 4>& origins, const QString& destination,
                                 const std::array<QString, 4>& destinations);
    // Replaces the member's custody history; false at the first failed statement.
    bool met_pasarahcust();
    // Prepares the surplus instance of vpbc_cprosalsob; `productTicked` is the pay-out
    // option "Producto". 1 done, -1 failed.
    int met_agregaproducto(bool productTicked);

private:
    // One instance to make: its product code, description and what its notice calls it.
    struct Wanted {
        QString code, description, noticeKind, duplicateText;
    };
    int createMissing(const QStringList& origins, const QString& originNamed, const std::vector<Wanted>& wanted);

    QString m_memberWord;
};

// The refusal of a surplus product the catalogue lacks.
QString missingSurplusProductMessage(const QString& code);

}  // namespace members::liquidation
