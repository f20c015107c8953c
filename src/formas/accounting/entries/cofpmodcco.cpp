/*
 * Lets the user spread one entry line over several accounts and leaves the result as a named
 * cursor in the caller's session. The rows live in m_shares, which the grid edits directly and
 * addShare() fills from code; both pass each account through lookUp(), which puts it in masked
 * form and finds its description. aceptar() looks all accounts up again, has
 * distribution::distribute() check the shares, and only then writes the list and sets
 * prp_nombrecurs. exec() decides first whether the dialog needs to be shown at all.
 */
#include "cofpmodcco.h"

#include "CostCentreDistribution.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/grid/CursorGrid.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/Runners.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Mensaje");
// The order matters: aceptar() appends its values by position, so a column added or moved here
// must be added or moved there too.
const QStringList kListColumns = {QStringLiteral("ccuentadis"), QStringLiteral("cdescripci"),
                                  QStringLiteral("nporcentaj"), QStringLiteral("ntipodistr")};

// A new name for each list handed back, short enough for the line's cnombrcurs (15).
QString nextListName() {
    // The counter is shared by all dialogs of the process, so two lines distributed one after the
    // other get different lists. The first name is curdiscco00001, 14 characters long; the modulo
    // keeps the number to five digits, and names start to repeat after 100000 lists.
    static int serial = 0;
    return QStringLiteral("curdiscco%1").arg(++serial % 100000, 5, 10, QLatin1Char('0'));
}

}  // namespace

cofpmodcco::cofpmodcco(QWidget* caller, const QString& account, const QString& module,
                       const QString& distributionName, bool saveMode, const Decimal& total)
    : frmformsimple(caller), m_caller(caller), m_account(account.trimmed()), m_module(module),
      m_saveMode(saveMode), m_total(total), m_shares({QStringLiteral("ccuentadis"), QStringLiteral("cdescripci"),
                                                      QStringLiteral("nporcentaj")}) {
    setObjectName(QStringLiteral("cofpmodcco"));
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Distribución por Centros de Costo"));
    // The incoming name is kept for two uses: exec() answers from it when the dialog is not shown,
    // and aceptar() writes the new list under the same name.
    prp_nombrecurs = distributionName.trimmed();
    // lookUp() formats each account with this mask, so it is read before the grid can be edited.
    m_mask = fun_traevalor(QStringLiteral("coparametr"), QString(), QStringLiteral("cmascaraco")).toString();
    buildControls();
}

void cofpmodcco::buildControls() {
    lbtcuenta = new QLabel(QStringLiteral("Cuenta Contable: ") + m_account, this);
    lbtcuenta->setObjectName(QStringLiteral("lbtcuenta"));
    txttotal = new txtdetalle(QStringLiteral("9,999,999,999,999.99"), this);
    txttotal->setObjectName(QStringLiteral("txttotal"));
    txttotal->setValue(m_total);
    txttotal->setReadOnly(true);
    opttipodistr = new optiongroupqx(this, Qt::Horizontal);
    opttipodistr->setObjectName(QStringLiteral("opttipodistr"));
    opttipodistr->addOption(QStringLiteral("Porcentaje"));
    opttipodistr->addOption(QStringLiteral("Monto"));
    opttipodistr->setValue(distribution::kByPercentage);

    grddistribucion = new CursorGrid(this);
    grddistribucion->setObjectName(QStringLiteral("grddistribucion"));
    grddistribucion->setSource(&m_shares);
    grddistribucion->setColumns({QStringLiteral("ccuentadis"), QStringLiteral("cdescripci"), QStringLiteral("nporcentaj")},
                                {QStringLiteral("Cuenta Contable"), QStringLiteral("Descripción"),
                                 QStringLiteral("Porcentaje o Monto")},
                                {120, 250, 120});
    grddistribucion->rows()->setKind(QStringLiteral("nporcentaj"), CursorTableModel::Kind::Amount);
    grddistribucion->rows()->setEditable(QStringLiteral("ccuentadis"), true);
    grddistribucion->rows()->setEditable(QStringLiteral("nporcentaj"), true);
    // Only an edited account needs work here. lookUp() rewrites the code with the mask's
    // separators even when it refuses the account, so the cell shows the masked form in both
    // cases; a blank description tells the user that the account was not found. The refusal
    // itself, with its message, waits for aceptar().
    connect(grddistribucion->rows(), &CursorTableModel::cellEdited, this, [this](int row, const QString& field) {
        if (field != QLatin1String("ccuentadis")) return;
        QString account = m_shares.value(row, field).toString();
        QString description;
        if (!lookUp(account, &description)) description.clear();
        m_shares.replace(row, QStringLiteral("ccuentadis"), account);
        m_shares.replace(row, QStringLiteral("cdescripci"), description);
        grddistribucion->rows()->refreshRow(row);
    });

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter typed while
        // editing a share could then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button("cmdagregar", "Agregar línea");
    QPushButton* remove = button("cmdborrar", "Borrar línea");
    QPushButton* ok = button("cmdaceptar", "Aceptar");
    QPushButton* cancel = button("cmdcancelar", "Cancelar");
    connect(add, &QPushButton::clicked, this, [this] {
        // The new line starts blank with a zero share; if it is left that way, aceptar() passes
        // over it.
        m_shares.append({QString(), QString(), Decimal()});
        grddistribucion->refresh();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // Without a current row there is nothing to delete.
        if (m_shares.eof()) return;
        m_shares.remove();
        grddistribucion->refresh();
    });
    connect(ok, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Cancelling also drops the name that came in, so the caller reads an empty name and
        // treats the line as having no distribution.
        prp_nombrecurs.clear();
        reject();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(lbtcuenta, 1);
    top->addWidget(new QLabel(QStringLiteral("Total:"), this));
    top->addWidget(txttotal);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(opttipodistr);
    layout->addWidget(grddistribucion, 1);
    layout->addLayout(buttons);
    resize(560, 320);
}

// An account missing from cocatalogo yields text other than "S" and so counts as not distributing.
bool cofpmodcco::distributes(const QString& account) {
    return fun_traevalor(QStringLiteral("cocatalogo"), QStringLiteral("ccuentacon = ?"), QStringLiteral("cutidispor"),
                         {account.trimmed()})
               .toString()
           == QLatin1String("S");
}

int cofpmodcco::exec() {
    // Save mode is tested first, so no catalogue query is made for it here. When nothing is shown
    // the answer depends on the name alone: a line that came with curdiscco00001 gets Accepted, a
    // line without a list gets Rejected.
    if (m_saveMode || m_account.isEmpty() || !distributes(m_account)) return prp_nombrecurs.isEmpty() ? Rejected : Accepted;
    return frmformsimple::exec();
}

bool cofpmodcco::lookUp(QString& account, QString* description) const {
    // Separators are removed before the mask is applied, so an account typed with or without them
    // ends as the same code. The caller's string is changed even when the answer is false.
    account = fun_actmascara(fun_elimascara(account), m_mask);
    Cursor found;
    // An empty account is refused without a query. The condition on cauxiliarc is what keeps
    // accounts that take no postings out of a distribution.
    if (account.isEmpty()
        || sqlqry(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ? AND cauxiliarc = 'S'"),
                  {account}, &found)
               != 1)
        return false;
    *description = found.value(QStringLiteral("cdescripci")).toString();
    return true;
}

bool cofpmodcco::addShare(const QString& account, const Decimal& share) {
    // lookUp() works on a copy, so the message can quote the account as it was given; a refused
    // account adds no row.
    QString code = account;
    QString description;
    if (!lookUp(code, &description)) {
        Dialogs::current().message(QStringLiteral("La cuenta %1 no es una cuenta de movimiento del catálogo.")
                                       .arg(account.trimmed()),
                                   kTitle, Dialogs::Icon::Stop);
        return false;
    }
    m_shares.append({code, description, share});
    grddistribucion->refresh();
    return true;
}

void cofpmodcco::setKind(int ntipodistr) { opttipodistr->setValue(ntipodistr); }

int cofpmodcco::kind() const {
    // Whatever is not "by amount" counts as percentages, so the answer is one of the two known
    // kinds whatever value the option group holds.
    return opttipodistr->value() == distribution::kByAmount ? distribution::kByAmount : distribution::kByPercentage;
}

bool cofpmodcco::aceptar() {
    // The shares are gathered and checked in a local list first. A refusal at any step returns
    // with the dialog still open and the caller's list untouched.
    std::vector<DistributionShare> list;
    for (int r = 0; r < m_shares.rowCount(); ++r) {
        QString account = m_shares.value(r, QStringLiteral("ccuentadis")).toString();
        const Decimal share = m_shares.value(r, QStringLiteral("nporcentaj")).toDecimal();
        // Only a line with both parts blank is skipped. A share without an account goes on to
        // lookUp() and is refused there, so an amount is not dropped silently.
        if (account.trimmed().isEmpty() && share.isZero()) continue;
        QString description;
        if (!lookUp(account, &description)) {
            Dialogs::current().message(QStringLiteral("La cuenta %1 no es una cuenta de movimiento del catálogo.")
                                           .arg(account),
                                       kTitle, Dialogs::Icon::Stop);
            return false;
        }
        // The account stored is the masked code lookUp() produced, and every share carries the
        // same kind because the option applies to the whole list.
        list.push_back({account, description, share, kind()});
    }
    // Percentages must make 100 %; amounts make the line's amount whatever they add up to.
    const Decimal whole = kind() == distribution::kByPercentage ? Decimal(100) : distribution::sumOfShares(list);
    // A trial run: only the verdict and its message are used, not the parts. With percentages, 60
    // and 40 are tested against 100; with amounts, 300 and 200 are tested against their own sum,
    // 500.
    const DistributionResult check = distribution::distribute(whole, list);
    if (!check.ok) {
        Dialogs::current().message(check.message, kTitle, Dialogs::Icon::Stop);
        return false;
    }
    // The list is handed over through the session of a ScreenForm, so any other kind of caller has
    // no place to receive it.
    auto* form = dynamic_cast<ScreenForm*>(m_caller);
    if (!form) return false;
    // A line that already had a list keeps its name, so the caller's reference to it stays valid;
    // a new name is taken only for a first distribution.
    if (prp_nombrecurs.isEmpty()) prp_nombrecurs = nextListName();
    Cursor& out = form->session().cursor(prp_nombrecurs);
    out.reset(kListColumns);
    for (const DistributionShare& s : list)
        out.append({s.ccuentadis, s.cdescripci, s.nporcentaj, s.ntipodistr});
    // The cursor is left on its first row for whoever reads it next.
    out.first();
    accept();
    return true;
}
