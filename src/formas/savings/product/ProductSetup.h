#pragma once
// What the product screen reads when it opens, with no widget: the lookup lists (each a
// named cursor of the screen's own set; a list that cannot be read stays empty and
// nothing is said), the charges of the liquidation total, the signed-in user's row and
// the time-based savings switch of client 0287; and which controls the installation
// shows at form start.
//
//   ProductSetup setup(session());
//   setup.readLists();                              // load
//   ... the group shows the first product ...
//   setup.readCharges(list.switches());             // form start
//   if (!setup.screenStart(installation)) refuse;   // its error shown
#include "ProductColumnList.h"
#include "ProductSurface.h"

#include "db/DataSession.h"

#include <QString>
#include <QStringList>

namespace product_setup {

// The lists, by cursor name, with the control each fills.
struct ListDef {
    QString cursor;
    QString control;
};
const std::vector<ListDef>& lists();

inline const QString kTimeSavingsProcedure = QStringLiteral("USP_SEL_AH_TraerAhorrosPorcenTiempo_Filter");

// Whether a control of the pages is shown once the screen is built: a column's control
// when its column is in the installation's list, its client codes (if any) match and it
// is not one the screen never shows; the controls a shown product decides (the policy
// amount, the SINPE restriction, the authorised users...) start hidden.
// `liquidationAccount`: deparamgen.clicuetran is "S".
bool shownAtStart(const Installation& in, const ProductColumnList& list, const QString& control, bool liquidationAccount);

}  // namespace product_setup

class ProductSetup {
public:
    explicit ProductSetup(DataSession& session) : m_session(session) {}

    // Load: every list but the charges, the user's row and the time-based codes.
    void readLists();
    // Form start: the charges of the liquidation total, only with prp_ctotproliq; true
    // when the list has rows (the list control takes it as its source then).
    bool readCharges(const ProductSwitches& sw);
    // Screen start: the signed-in user's row (a failed read shows "Falló la conexión "
    // and skips the rest), then for client 0287 with its three probes the codes of the
    // time-based savings. A failed read of those shows the server's error and answers
    // false: the screen does not open.
    bool screenStart(const Installation& in);
    // deparamgen.clicuetran is "S", read when page 3 is built; a failed read says so
    // ("Inconsistencia al consulta parametro liquidacion a cuenta transitoria") and
    // answers false.
    bool liquidationAccountParameter() const;
    // The redistribution origins of curprorige (description, code), as read at load.
    ProductListItems origins() const;

    bool userRowRead() const { return m_userRead; }
    // The user may change the disbursement restriction (client 0044); an unread row
    // counts as no.
    bool userMayRestrict() const { return m_cprestdese; }
    bool prp_cahortiempo() const { return m_cahortiempo; }
    const QString& prp_ccodeductm() const { return m_ccodeductm; }

    // Display texts of the lists the statements cannot give portably.
    static QString movementText(const QString& name, const QString& description);
    static QString currencyText(const QString& description, const QString& sign);

private:
    void readInto(const QString& cursor, const QString& sql);

    DataSession& m_session;
    bool m_userRead = false;
    bool m_cprestdese = false;
    bool m_cahortiempo = false;
    QString m_ccodeductm;
};
