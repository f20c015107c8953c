// Page 2's two account boxes, the early-payment penalty's (slot 16) and the commission's
// (slot 17): the search offers the posting accounts of the line's currency (any currency
// for installation 0048); an account left or set that is missing in that currency, or is
// a header account, is refused, the box emptied and, when the user left it, the search
// opened so that another is picked.
#include "crfplineas.h"

#include "LineLookups.h"
#include "LinePage2.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/txttexcarc.h"
#include "services/Dialogs.h"

namespace {

const QString kCurrency = QStringLiteral("ccodmoneda");

QString tickOf(int kind) { return kind == 16 ? QStringLiteral("caplicast2") : QStringLiteral("ccocoporad"); }

bool noAccount(const QString& code) { return code.isEmpty() || code.startsWith(u'-'); }

}  // namespace

void crfplineas::watchPageTwoAccounts() {
    for (int kind : {16, 17}) {
        const QString column = line::accountColumn(kind);
        auto* search = findChild<botonbuscacuenta*>(QStringLiteral("cmd") + column);
        if (!search) continue;
        connect(search, &botonbuscacuenta::beforeSearch, this, [this, search] {
            search->filtro_cuenta = QStringLiteral("cauxiliarc = 'S'");
            search->filtro_params.clear();
            if (m_list.isClient({"0048"})) return;
            search->filtro_cuenta += QStringLiteral(" AND ccodmoneda = ?");
            search->filtro_params = {m_form.value(kCurrency).toString().trimmed()};
        });
        // The search's account is set as the program sets it: looked up again, without
        // opening the search a second time.
        connect(search, &botonbuscacuenta::accountChosen, this, [this, kind, column](const QString& account, const QString&) {
            m_view.setByProgram(column, account);
            mirror();
            pageTwoAccount(kind, false);
        });
    }
}

void crfplineas::pageTwoAccount(int kind, bool openSearch) {
    const QString column = line::accountColumn(kind);
    const QString code = m_view.text(column);
    if (m_view.ticked(tickOf(kind)) && !noAccount(code) && !met_buscadetcta(code, kind)) {
        Dialogs::current().message(line::kAccountNotFound, QStringLiteral("Control"), Dialogs::Icon::Information);
        m_view.setByProgram(column, QString());
        mirror();
        if (auto* search = findChild<botonbuscacuenta*>(QStringLiteral("cmd") + column); search && openSearch)
            search->click();
    }
    if (noAccount(m_view.text(column)))
        if (auto* description = findChild<txttexcarc*>(QStringLiteral("txtdes") + column)) description->setValue(QString());
}

void crfplineas::pageTwoAccountsShown() {
    if (m_list.installation().isClient(line::various::kPenaltyClients)) pageTwoAccount(16, false);
    // The commission's account is looked up once whatever its box holds, so that its
    // description shows and a header account is told.
    if (m_view.ticked(tickOf(17))) pageTwoAccount(17, false);
    else if (!noAccount(m_view.text(line::accountColumn(17)))) met_buscadetcta(m_view.text(line::accountColumn(17)), 17);
}
