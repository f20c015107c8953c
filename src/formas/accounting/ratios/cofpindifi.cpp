#include "cofpindifi.h"

#include "AnalysisButtons.h"
#include "AnalysisSettings.h"
#include "IndicatorReport.h"
#include "clases/controls/PictureButton.h"
#include "clases/controls/botonimpresora.h"
#include "clases/controls/grabar.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtmontost.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FormGroup.h"
#include "clases/forms/PublicVariables.h"
#include "clases/print/param_impresion.h"
#include "clases/search/BUSQUEDAS.h"
#include "core/Text.h"
#include "db/Cursor.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/GlobalState.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace finanalysis;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kEntryTitle = QStringLiteral("Error al escribir cuenta");

}  // namespace

cofpindifi::cofpindifi(QWidget* parent) : frmformsimple(parent) {
    setObjectName(kScreen);
    useSharedSession();
    new FormGroup(this);
    auto* layout = new QVBoxLayout(this);
    Pageframe1 = new QTabWidget(this);
    Pageframe1->setObjectName(QStringLiteral("Pageframe1"));
    for (int p = 0; p < 3; ++p) Pageframe1->addTab(buildPage(p), u8(kIndicatorPageCaptions[size_t(p)]));
    layout->addWidget(Pageframe1);
    Grabar1 = new grabar(this);
    Grabar1->setObjectName(QStringLiteral("Grabar1"));
    Grabar1->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    Grabar1->setToolTip(QStringLiteral("Realizar Proceso"));
    Botonimpresora1 = addAnalysisButtons(this, layout, Grabar1);
    connect(Grabar1, &QPushButton::clicked, this, [this] { save(); });
    connect(Botonimpresora1, &botonimpresora::allowedClick, this, [this] { print(); });
    connect(Pageframe1, &QTabWidget::currentChanged, this, [this](int index) {
        static constexpr int kFirst[] = {1, 14, 28};
        if (index >= 0 && index < 3) setFocusTo(accountBox(kFirst[index]));
    });
}

QWidget* cofpindifi::buildPage(int index) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page%1").arg(index + 1));
    auto* grid = new QGridLayout(page);
    int row = 0;
    const auto head = [&](const char* name, const char* caption, int column, QList<QLabel*>* keep) {
        auto* l = new lbtetiquet(u8(caption), page);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        grid->addWidget(l, row, column);
        if (keep) keep->append(l);
    };
    head("acumulado", "Acumulado", 4, nullptr);
    head("actual", "Actual", 5, &m_actual);
    head("anterior", "Anterior", 6, &m_anterior);
    ++row;
    const char* group = nullptr;
    for (const IndicatorBox& b : indicatorBoxes()) {
        if (b.page != index) continue;
        if (!group || qstrcmp(group, b.group) != 0) {
            group = b.group;
            auto* g = new lbtetiquet(u8(group), page);
            QFont f = g->font();
            f.setBold(true);
            g->setFont(f);
            grid->addWidget(g, row++, 0, 1, 4);
        }
        const IndicatorLine& line = lineOfBox(b.number);
        const bool subtracted = b.number == 6 || b.number == 8 || b.number == 39;
        const bool divided = line.formula.isQuotient() && line.lastBox() == b.number;
        if (subtracted || divided) grid->addWidget(new lbtetiquet(subtracted ? QStringLiteral("( - )") : QStringLiteral("( / )"), page), row, 0);
        auto* label = new lbtetiquet(u8(b.label), page);
        auto* box = new txtcuecont(page);
        box->setObjectName(b.boxName());
        box->setMinimumWidth(130);
        label->setBuddy(box);
        m_boxes[size_t(b.number)] = box;
        auto* search = pictureButton(page, b.searchName(), QStyle::SP_FileDialogContentsView, QStringLiteral("Buscar"));
        grid->addWidget(label, row, 1);
        grid->addWidget(box, row, 2);
        grid->addWidget(search, row, 3);
        const int n = b.number;
        installValid(box, [this, n] { return validateBox(n); });
        connect(search, &QPushButton::clicked, this, [this, n] { searchBox(n); });
        if (line.lastBox() == n) {
            for (int i = 0; i < 3; ++i) {
                const int a = line.firstAmount() + i;
                QLineEdit* amount = line.showsAmounts() ? static_cast<QLineEdit*>(new txtmontost(page))
                                                        : static_cast<QLineEdit*>(new txttexcarc(page));
                amount->setObjectName(QStringLiteral("txtmontos%1").arg(a));
                amount->setReadOnly(true);
                amount->setFocusPolicy(Qt::NoFocus);
                amount->setAlignment(Qt::AlignRight);
                amount->setMinimumWidth(110);
                m_amounts[size_t(a)] = amount;
                grid->addWidget(amount, row, 4 + i);
            }
        }
        ++row;
    }
    grid->setRowStretch(row, 1);
    return page;
}

bool cofpindifi::load() {
    for (const QString& name : indicatorVariableNames()) declarePublic(name);
    declarePublic(QStringLiteral("vpbc_rutabuscar"), QString());
    Connection& c = db();
    Cursor month;
    if (c.exec(QStringLiteral("SELECT cmesconact FROM coparametr"), {}, &month) && !month.isEmpty()) {
        const int current = int(month.value(0, QStringLiteral("cmesconact")).toString().trimmed().toInt());
        const int before = current <= 1 ? 12 : current - 1;
        m_actualName = fun_mesgener(current).trimmed();
        m_anteriorName = fun_mesgener(before).trimmed();
        for (QLabel* l : m_actual) l->setText(m_actualName);
        for (QLabel* l : m_anterior) l->setText(m_anteriorName);
    }
    for (const IndicatorLine& l : indicatorLines()) resetLine(l);
    Cursor settings;
    const SettingsRead read = readSettings(c, &settings);
    if (read == SettingsRead::Failed) {
        // Opened with blank boxes, a save would overwrite the stored accounts.
        errorlog::recordLast(kScreen, c);
        Dialogs::current().message(QStringLiteral("Error al seleccionar los indicadores financieros.\n\n") + sqlErrorMessage(c),
                                   QStringLiteral("Mensaje de error"), Dialogs::Icon::Stop);
        return false;
    }
    if (read == SettingsRead::Row) {
        for (int n = 1; n <= kIndicatorBoxes; ++n)
            accountBox(n)->setValue(settings.value(0, indicatorColumn(n)).toString().trimmed());
        met_actua();
    }
    return true;
}

void cofpindifi::met_actua() {
    for (int n = 1; n <= kIndicatorBoxes; ++n) validateBox(n);
}

QString cofpindifi::codeOf(int box) const { return isBlank(box) ? QString() : accountBox(box)->value().trimmed(); }

bool cofpindifi::isBlank(int box) const {
    const QString v = accountBox(box)->value();
    return v.isEmpty() || v.at(0) == u' ';
}

bool cofpindifi::validateBox(int n) {
    const IndicatorLine& line = lineOfBox(n);
    if (!isBlank(n)) {
        AccountRow a;
        const AccountRead read = readAccount(db(), codeOf(n), &a);
        if (read != AccountRead::Found) {
            Dialogs::current().message(QStringLiteral("La Cuenta no existe, Favor Verificar"), kEntryTitle, Dialogs::Icon::Information);
            if (!searchBox(n)) recomputeQuietly(line);
            return true;
        }
        const IndicatorBox& b = indicatorBox(n);
        if (a.kind() != QLatin1Char(b.kind)) {
            Dialogs::current().message(u8(b.refusal), kEntryTitle, Dialogs::Icon::Information);
            accountBox(n)->setValue(QString());
            recomputeQuietly(line);
            return false;
        }
    }
    if (line.termCount() > 1 && line.lastBox() == n)
        computeLastBox(line);
    else
        recomputeQuietly(line);
    return true;
}

std::optional<std::vector<Figures>> cofpindifi::termFigures(const IndicatorLine& l, bool* unusable) const {
    *unusable = false;
    std::vector<Figures> out;
    for (int i = 0; i < l.termCount(); ++i)
        if (isBlank(l.boxes[size_t(i)])) return std::nullopt;
    for (int i = 0; i < l.termCount(); ++i) {
        const IndicatorBox& b = indicatorBox(l.boxes[size_t(i)]);
        AccountRow a;
        if (readAccount(db(), codeOf(b.number), &a) != AccountRead::Found || a.kind() != QLatin1Char(b.kind)) {
            *unusable = true;
            return std::nullopt;
        }
        out.push_back(figures(a, a.kind()));
    }
    return out;
}

void cofpindifi::showLine(const IndicatorLine& l, const indicatorline::Columns& c) {
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = amountBox(l.firstAmount() + i);
        if (l.showsAmounts())
            static_cast<txtmontost*>(box)->setValue(c[size_t(i)].value_or(Decimal()));
        else
            static_cast<txttexcarc*>(box)->setValue(indicatorline::columnText(l, c[size_t(i)]));
    }
}

void cofpindifi::resetLine(const IndicatorLine& l) {
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = amountBox(l.firstAmount() + i);
        if (l.showsAmounts())
            static_cast<txtmontost*>(box)->setValue(Decimal());
        else
            static_cast<txttexcarc*>(box)->setValue(indicatorline::kNotComputed);
    }
}

void cofpindifi::computeLastBox(const IndicatorLine& l) {
    bool unusable = false;
    const auto terms = termFigures(l, &unusable);
    if (terms) return showLine(l, indicatorline::compute(l, *terms));
    if (unusable) {
        Dialogs::current().message(l.refusedTerms(), kEntryTitle, Dialogs::Icon::Information);
        for (int i = 0; i < l.termCount(); ++i) accountBox(l.boxes[size_t(i)])->setValue(QString());
    } else {
        accountBox(l.lastBox())->setValue(QString());   // never an account while an earlier term is blank
    }
    resetLine(l);
}

void cofpindifi::recomputeQuietly(const IndicatorLine& l) {
    bool unusable = false;
    const auto terms = termFigures(l, &unusable);
    if (terms)
        showLine(l, indicatorline::compute(l, *terms));
    else
        resetLine(l);
}

bool cofpindifi::searchBox(int n) {
    PublicVariables::set(QStringLiteral("vpbc_rutabuscar"), accountBox(n)->objectName());
    BusquedaSpec spec;
    spec.prp_titbusqueda = QStringLiteral("Búsqueda de las cuentas contables");
    spec.prp_nombtabla = QStringLiteral("cocatalogo");
    spec.prp_tiposbusq = QStringLiteral("ccuentacon,cdescripci");
    spec.prp_encabezados = QStringLiteral("Cuenta Contable,Descripción de la Cta.");
    spec.prp_anchos = QStringLiteral("150,345");
    spec.prp_columnas = 2;
    spec.prp_campollave = QStringLiteral("ccuentacon");
    BUSQUEDAS s(this);
    s.configure(spec);
    if (!s.init() || s.show() != 1) return false;
    const QString target = PublicVariables::value(QStringLiteral("vpbc_rutabuscar")).toString();
    for (int b = 1; b <= kIndicatorBoxes; ++b) {
        if (accountBox(b)->objectName() != target) continue;
        accountBox(b)->setValue(s.prp_valorllave.toString());
        validateBox(b);
        return true;
    }
    return false;
}

void cofpindifi::save() {
    if (!Dialogs::current().question(QStringLiteral("Realmente desea realizar el proceso"), QStringLiteral("Mensaje del sistema"),
                                     Dialogs::YesNo, Dialogs::Yes))
        return;
    met_guardar();
}

void cofpindifi::met_guardar() {
    std::vector<SettingsPart> parts(3);
    for (int n = 1; n <= kIndicatorBoxes; ++n) {
        SettingsPart& p = parts[size_t(indicatorBox(n).page)];
        p.columns << indicatorColumn(n);
        p.codes << codeOf(n);
    }
    const QString title = QStringLiteral("Informando...");
    if (storeSettings(db(), parts)) {
        Dialogs::current().message(QStringLiteral("Los Datos han sido Actualizados Satisfactoriamente"), title,
                                   Dialogs::Icon::Information);
        return;
    }
    errorlog::recordLast(kScreen, db());
    Dialogs::current().message(QStringLiteral("Los Datos no se pudieron Actualizar\n\n") + sqlErrorMessage(db()), title,
                               Dialogs::Icon::Information);
}

bool cofpindifi::met_validar() const {
    for (int n = 1; n <= kIndicatorBoxes; ++n)
        if (n != 7 && n != 8 && n != 38 && n != 39 && !isBlank(n)) return true;
    return false;
}

void cofpindifi::met_imprime() {
    IndicatorScreenValues v;
    for (int n = 1; n <= kIndicatorBoxes; ++n) v.codes[size_t(n)] = codeOf(n);
    for (const IndicatorLine& l : indicatorLines()) {
        recomputeQuietly(l);   // the print shows what the boxes hold now
        for (int i = 0; i < 3; ++i) {
            const int a = l.firstAmount() + i;
            v.amounts[size_t(a)] = l.showsAmounts() ? Value(static_cast<txtmontost*>(amountBox(a))->value())
                                                    : Value(amountBox(a)->text());
        }
    }
    v.actual = m_actualName;
    v.anterior = m_anteriorName;
    const ReportVariables vars = indicatorVariables(v);
    for (const QString& name : indicatorVariableNames()) PublicVariables::set(name, vars.value(name).toString());
    param_impresion::open(QStringLiteral("coreindifi"), kScreen, QStringLiteral("S"), Cursor(), vars, this);
}

void cofpindifi::print() {
    if (!met_validar()) {
        Dialogs::current().message(QStringLiteral("No hay datos para imprimir"), QStringLiteral("Validando..."),
                                   Dialogs::Icon::Information);
        return;
    }
    met_imprime();
}
