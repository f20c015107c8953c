/*
 * Runs the member selection and passes its cursor to a printer or to the gathering, chosen by the
 * format and the number of members. The receivers are reached through replaceable global pointers,
 * and a built-in stand-by that only shows a message answers while none is set. A failed selection
 * ends the run before any receiver is called.
 */
#include "StatementHandOff.h"

#include "SelectionMessages.h"

#include "services/Dialogs.h"

namespace statements {

namespace {

const QString& notAvailable() {
    static const QString text = QStringLiteral("La emisión de estados de cuenta no está disponible en esta versión.");
    return text;
}

// Answers false after its message, so met_asociados does not go on to announce a finished run.
class UnavailablePrinters : public StatementPrinters {
public:
    bool met_estctadet5(int, const Cursor&) override { return say(); }
    bool met_estctadet6(const Cursor&) override { return say(); }

private:
    static bool say() {
        Dialogs::current().message(notAvailable(), systemTitle(), Dialogs::Icon::Information);
        return false;
    }
};

class UnavailableGathering : public StatementGathering {
public:
    void met_seleccionadatos(const Cursor&, const Cursor&) override {
        Dialogs::current().message(notAvailable(), systemTitle(), Dialogs::Icon::Information);
    }
};

// Only the address is kept, so an installed object must stay alive until it is replaced or cleared
// with null.
StatementPrinters* g_printers = nullptr;
StatementGathering* g_gathering = nullptr;

}  // namespace

StatementPrinters& StatementPrinters::current() {
    static UnavailablePrinters fallback;
    return g_printers ? *g_printers : fallback;
}

void StatementPrinters::install(StatementPrinters* printers) { g_printers = printers; }

StatementGathering& StatementGathering::current() {
    static UnavailableGathering fallback;
    return g_gathering ? *g_gathering : fallback;
}

void StatementGathering::install(StatementGathering* gathering) { g_gathering = gathering; }

// The four printing formats are chosen whatever the count, so format 7 with 0 members still gives
// Detail5. Format 1 gives NoMembers with 0 members and Gathering with 3.
HandOff handOffFor(int format, int members) {
    switch (format) {
    case 7: return HandOff::Detail5;
    case 19:
    case 40: return HandOff::Detail5HalfPage;
    case 11: return HandOff::Detail6;
    default: break;
    }
    return members > 0 ? HandOff::Gathering : HandOff::NoMembers;
}

std::optional<HandOff> met_asociados(Connection& c, const SelectionContext& ctx, const SelectionFilters& f,
                                     const RunSettings& settings, SelectionResult* result) {
    SelectionResult local;
    // Writes straight into the caller's result when there is one, so the refusal text is available
    // there even when nullopt is returned.
    SelectionResult& r = result ? *result : local;
    r = MemberSelection(c, ctx).select(f);
    Dialogs& dialogs = Dialogs::current();
    if (!r.ok) {
        dialogs.message(r.message, systemTitle(), Dialogs::Icon::Stop);
        return std::nullopt;
    }
    const HandOff to = handOffFor(f.format, r.cur0158.rowCount());
    switch (to) {
    case HandOff::Detail5: StatementPrinters::current().met_estctadet5(1, r.cur0158); break;
    case HandOff::Detail5HalfPage:
        if (StatementPrinters::current().met_estctadet5(2, r.cur0158))
            dialogs.message(QStringLiteral("Proceso finalizado satisfactoriamente"), systemTitle(), Dialogs::Icon::Information);
        break;
    case HandOff::Detail6: StatementPrinters::current().met_estctadet6(r.cur0158); break;
    case HandOff::NoMembers: dialogs.message(noDataMessage(), systemTitle(), Dialogs::Icon::Stop); break;
    case HandOff::Gathering: {
        Cursor kept;
        // Without a cursor from the caller, the gathering receives the local one, which is empty
        // unless the rates are loaded below.
        Cursor& rates = settings.cur_tipocambio ? *settings.cur_tipocambio : kept;
        if (ctx.installation.isClient({"0220"})) {
            StatementRates reader(c, rateColumnFor(ctx.installation, settings.localCurrencyReport, f.format), ctx.screen);
            std::optional<Cursor> day = reader.dayRates(ctx.workingDate);
            // Read into a separate cursor first, so a failed read leaves the caller's earlier
            // rates untouched. The selection's result still says ok in that case; only the nullopt
            // tells of the failure.
            if (!day) {
                dialogs.message(QStringLiteral("Existe un problema consultando los tipos de cambio"),
                                QStringLiteral("Mensajes del sistema"), Dialogs::Icon::Stop);
                return std::nullopt;
            }
            rates = std::move(*day);
        }
        StatementGathering::current().met_seleccionadatos(r.cur0158, rates);
        break;
    }
    }
    // Names the way taken, not its success: a printer that answered false gives the same value.
    return to;
}

}  // namespace statements
