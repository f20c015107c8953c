#pragma once
// How the liquidation screen opens, without a widget: the reads in their order, every
// refusal with its words, and the context it leaves (switches, loaded cursors, empty work
// lists, values at opening). The opening only reads; it writes nothing.
//
// The probes come from one read of the engine's catalogue and the server catalogue, the
// parameter reads travel together (one round trip on PostgreSQL), and the answers are
// then taken in the order the screen asks them, so a refusal stops where it stood.
#include "LiquidationContext.h"
#include "LiquidationSetup.h"

#include "services/Dialogs.h"

#include <functional>
#include <vector>

class Connection;

namespace members::liquidation {

// The shared routines the opening asks; their logic lies outside the screen. The
// standard ones answer as this system holds them: the credit-line options of returned
// instalments are not kept here ("N"); the employer column cusafecliq is asked of its
// procedure (met_activar_cusafecliq, LiquidationChecks).
struct LiquidationRoutines {
    std::function<QString(Connection&)> fnc_getccuoperdev;
    std::function<QString(Connection&, const QString& process)> fnc_getautcuodeseta;
    std::function<bool(Connection&)> met_activar_cusafecliq;
    static LiquidationRoutines standard();
};

struct OpeningMessage {
    QString text, title;
    Dialogs::Icon icon = Dialogs::Icon::Stop;
};

struct OpeningResult {
    bool opened = false;
    // Client 0094: the screen named here opens in place of this one.
    QString replacedBy;
    // What the user is shown, in order: notices of an opening that goes on, then the
    // refusal of one that stops (a refusal may show nothing).
    std::vector<OpeningMessage> messages;
    SetupOutcome setup;
};

class LiquidationOpening {
public:
    LiquidationOpening(Connection& c, const QString& user, const QString& caption,
                       LiquidationRoutines routines = LiquidationRoutines::standard())
        : m_conn(c), m_user(user), m_caption(caption), m_routines(std::move(routines)) {}

    // Opens into `ctx` (reset first). `in` gives the client code and probe answers; the
    // screen passes Installation::fromCatalogue(c, probedTables()).
    OpeningResult open(const Installation& in, LiquidationContext& ctx);

    static QString parametersMissingMessage();
    // The organisation's bank accounts within the user's scope, in curctasbanc's columns
    // (the opening's read, which the pay-out panel makes again).
    static bool readBankAccounts(Connection& c, const QString& user, Cursor* out);

private:
    Connection& m_conn;
    QString m_user, m_caption;
    LiquidationRoutines m_routines;
};

}  // namespace members::liquidation
