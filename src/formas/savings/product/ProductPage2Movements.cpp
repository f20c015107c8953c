// Page 2: the movements and channels a product accepts, its part in the credit
// availability and its liquidity, the web channel's options, the entry-date reset, the
// SINPE restriction of client 041700, the contract and its template; and what the page
// adds to the modes.
#include "ProductPage2Rules.h"

#include "ProductWidgetSurface.h"
#include "ProductWriter.h"

#include "core/Text.h"

#include <QDir>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Keys a box ignores (the SINPE amount takes no sign).
class KeyDrop : public QObject {
public:
    KeyDrop(QWidget* box, QList<int> keys) : QObject(box), m_keys(std::move(keys)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::KeyPress && m_keys.contains(static_cast<QKeyEvent*>(e)->key());
    }

private:
    QList<int> m_keys;
};

// The process's current folder, made current again however the scope is left.
class CurrentFolder {
public:
    CurrentFolder() : m_was(QDir::currentPath()) {}
    ~CurrentFolder() { QDir::setCurrent(m_was); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString m_was;
};

constexpr int kPathWidth = 60;   // decdeducci.crutadocum

}  // namespace

ProductPage2Rules::ProductPage2Rules() : ProductPageRules(2) {
    quotaRules();
    payrollRules();
    movementRules();
}

void ProductPage2Rules::attach(const ProductScreenParts& parts) {
    ProductPageRules::attach(parts);
    if (QWidget* amount = parts.surface->widget(QStringLiteral("txfmtorest")))
        amount->installEventFilter(new KeyDrop(amount, {Qt::Key_Plus, Qt::Key_Minus}));
}

void ProductPage2Rules::movementRules() {
    // Invoicing needs withdrawals; cash desks (page 1) need deposits or withdrawals.
    auto cashDesks = [this] {
        if (!s().ticked("chkegresos") && !s().ticked("chkingresos")) s().tick("chkutilcajas", false);
    };
    onClick("chkegresos", [this, cashDesks] {
        const bool on = s().ticked("chkegresos");
        if (!on) s().tick("cutilfactu", false);
        s().setEditable("cutilfactu", on);
        cashDesks();
    });
    onClick("chkingresos", cashDesks);
    onClick("cutilfactu", [this] {
        if (!s().ticked("chkegresos")) s().tick("cutilfactu", false);
    });

    // Dependants unlocked by their box, cleared and locked without it.
    struct Follows {
        const char* box;
        QStringList dependants;
    };
    static const Follows follows[] = {
        {"chkmoviterceros", {"chkcsolocredi"}},
        {"chkcligpagweb", {"chkccamcuoweb", "chkcretproweb", "chkcagrproweb"}},
    };
    for (const Follows& f : follows) {
        onClick(f.box, [this, &f] {
            const bool on = s().ticked(f.box);
            for (const QString& d : f.dependants) {
                if (!on) s().tick(d, false);
                s().setEditable(d, on);
            }
        });
    }

    // The two hidden columns of the credit availability start again at "N" and 0 once the
    // user changes the product's part in it.
    onClick("chkdisponecredito", [this] {
        s().tick("chk_condicionado", false);
        s().set("txtporcen", Value(Decimal()));
    });

    onLeave("txtnporcliqde", [this] {
        const Decimal v = s().value("txtnporcliqde").toDecimal();
        if (v < Decimal() || v > Decimal(100)) {
            say(v < Decimal() ? QStringLiteral("No se Permiten Valores en Negativo")
                              : QStringLiteral("No se Permiten Valores mayores al cápital."),
                QStringLiteral("Error:"), Icon::Exclamation);
            return false;
        }
        s().focus("cmdregssal");
        return true;
    });

    onClick("chkcafectaexe", [this] {
        if (!s().ticked("chkcafectaexe")) return;
        const bool sure = Dialogs::current().question(
            QStringLiteral("Estimado usuario: \nAl habilitar este parámetro, cada vez que se realice un retiro a este "
                           "producto la fecha de ingreso a la asociación se actualizará al día de hoy. ¿Está "
                           "completamente seguro que desea continuar?"),
            QStringLiteral("Mensaje del sistema"), Dialogs::YesNo, Dialogs::Yes, Icon::Information);
        if (!sure) s().tick("chkcafectaexe", false);
    });

    // Client 041700, product "0019": the daily SINPE limit.
    onClick("check1", [this] {
        const bool on = s().ticked("check1");
        if (!on) s().set("txfmtorest", Value(Decimal()));
        s().setShown("txfmtorest", on);
        s().setEditable("txfmtorest", on);
        if (on) s().focus("txfmtorest");
    });
    onLeave("txfmtorest", [this] {
        return refuseNegative("txfmtorest", QStringLiteral("No se Permiten Valores en Negativo"),
                              QStringLiteral("Mensaje del sistema"));
    });

    // The contract: its template's button works only with the box ticked.
    onClick("chkcontrato", [this] { s().setEditable("cmdruta", s().ticked("chkcontrato")); });
    onClick("cmdruta", [this] { chooseTemplate(); });
}

QString ProductPage2Rules::templateFolder() { return QDir::rootPath() + QStringLiteral("Plantillas"); }

// The dialog starts in the templates' folder, made current meanwhile; the folder that was
// current is current again afterwards, whatever happens in the dialog. A path longer than
// the column is refused rather than cut: a cut path names another file.
void ProductPage2Rules::chooseTemplate(const QString& startFolder) {
    QString chosen;
    {
        CurrentFolder keep;
        QDir::setCurrent(startFolder);
        chosen = Dialogs::current().openFileLabelled(QStringLiteral("Seleccionar una Plantilla del Documento del Contrato"),
                                                     startFolder, QStringLiteral("Plantillas de documento (*.dot *.DOT)"),
                                                     {QStringLiteral("Ruta del Contrato:"), QStringLiteral("Seleccionar")});
    }
    if (chosen.isEmpty()) return;
    const QString path = QDir::toNativeSeparators(chosen);
    if (text::characterCount(path) > kPathWidth) {
        say(QStringLiteral("La ruta de la plantilla tiene más de %1 caracteres; escoja una plantilla de una ruta más corta.")
                .arg(kPathWidth),
            QStringLiteral("Control"), Icon::Exclamation);
        return;
    }
    s().set("txtcrutadocum", Value(path));
}

void ProductPage2Rules::beforeShow(ProductSurface&, const ProductControls& shown) { fillOrigins(ProductWriter::code(shown)); }

void ProductPage2Rules::afterNew(ProductSurface&) {
    fillOrigins(productCode());
    // The SINPE restriction belongs to the product shown; a new one starts without it.
    s().setShown({"check1", "txfmtorest"}, false);
}

// "Paga comisión (promotores)" is editable in modify even when the options lock has
// cleared it.
void ProductPage2Rules::afterModify(ProductSurface&) { s().setEditable("chkpagcomi", true); }
