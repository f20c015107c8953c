#pragma once
// The account-statement screen (option 0403001, form set Formset0502): the member filters
// and order, the content options, the format and period, and the issue button, with its
// four secondary windows. The screen only gathers choices: at the issue button it hands
// the member selection one SelectionFilters and the run one StatementOptions, so neither
// needs a widget. The one row it writes is the statement comment (asfpcomenta).
#include "StatementOptions.h"
#include "StatementWindows.h"

#include "clases/forms/frmsimplenor.h"
#include "formas/statements/selection/SelectionFilters.h"
#include "services/Installation.h"
#include "db/Cursor.h"

#include <QDate>
#include <functional>
#include <map>
#include <vector>

class FilterChooser;
class FormGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class txtfechas;

namespace statements {

// The screen-wide values the run and the outputs read.
struct StatementScreenState {
    QDate vpbdfechahoy0502;            // the server's date when the screen opened
    int vpbn_imprime = 2;              // 1 print interest, 2 do not
    int vpbc_opcion2 = 0;              // 3 when coupons or the availability summary were last ticked
    QString prp_fun_cobros_getdfechainiper = QStringLiteral("N");
    QString mensajes;
    std::vector<QDate> curcierre;      // the closings offered, newest first
    QString crepcorreo;                // the member parameters' e-mail procedure file
    bool usesMapi = false;             // curProtocolo.cusamapi
    QString vpbc_codigo;               // the member the last run reached (client 0100's format 38 logo)
};

class defrestcue : public frmsimplenor {
    Q_OBJECT
public:
    explicit defrestcue(QWidget* parent = nullptr);

    // What the controls show, as the member selection and the run take them.
    SelectionFilters selectionFilters() const;
    StatementOptions statementOptions() const;
    const StatementScreenState& state() const { return m_state; }

    // The issue button's hand-off (tests record it); by default the member selection.
    using Issue = std::function<void(const SelectionFilters&, const StatementOptions&)>;
    void setIssue(Issue issue) { m_issue = std::move(issue); }

    // A format set by the screen (the default, a rule): the change rules only.
    void setFormat(int number);
    int format() const;

    FormGroup* group() const { return m_group; }
    asfpcomenta* comment() const { return m_comment; }
    asfpavance* progress() const { return m_progress; }
    asfpRutaImagen* picture() const { return m_picture; }
    asfpIdentifica* identification() const { return m_identification; }

    // The controls the tests and the screen's rules reach by name.
    QCheckBox* box(const QString& name) const;
    FilterChooser* chooser(int check) const;
    // The lists of "Productos", "Grupo Productos", "Línea Crédito" and "Grupo Línea".
    QComboBox* optionList(const QString& name) const;
    QWidget* Container1 = nullptr;
    QComboBox *cmbFormatoReporte = nullptr, *CmbOrdenRepo = nullptr, *CmbOrdenRep2 = nullptr, *Cmbcierre = nullptr,
              *cmbsexo = nullptr, *cmbemisiones = nullptr, *cmbcdps = nullptr, *cmbsolicitud = nullptr;
    QLineEdit *txtedadA12 = nullptr, *txtedadB12 = nullptr;
    QPushButton *Command1 = nullptr, *btnFiltrarIdentificacion = nullptr, *btnBuscarImagen = nullptr,
                *Botonimpresora1 = nullptr, *cmdo18 = nullptr, *cmdo19 = nullptr, *cmdo36 = nullptr;
    struct DatePair {
        int check;
        QCheckBox* box;
        QPushButton* button;
        txtfechas *from, *to;
        bool hideWithBox;
    };
    const std::vector<DatePair>& datePairs() const { return m_dates; }
    txtfechas *txtfechas1 = nullptr, *txtfechas2 = nullptr;   // "Movimientos desde"
    txtfechas* txtfectipcamb = nullptr;                        // the exchange-rate date
    QPushButton* cmdbusqtipc = nullptr;
    QWidget *lblProtocolo = nullptr, *opgProtocolo = nullptr;
    QRadioButton *optMapi = nullptr, *optSmtp = nullptr;

protected:
    bool load() override;
    bool init() override;

private:
    void build();
    void buildFilters(QWidget* panel);
    void buildOptions(QWidget* panel);
    bool loadLists();
    void formatChanged();
    void applyFormatOptions();
    void optionRules();
    // The format, period, currency and delivery rules (defrestcue_delivery.cpp).
    void buildDelivery(QWidget* panel);
    void deliveryRules();
    void formatChangeRules();
    void pickRules();
    void validationRules();
    void leaveFormatRules();
    void historyClicked();
    void closingChosen();
    void localCurrencyClicked();
    void searchRates();
    void emailClicked();
    void withoutEmailClicked();
    void printingHouseClicked();
    void capacityRule();
    void reloadRates();
    void availabilityRule();
    void otherGuaranteesRule(bool ticked, bool anyValue);
    void datePairClosed(const DatePair& pair);
    void agePairClosed();
    void identificationConfirmed(const IdentificationFilter& f);
    void issue();
    void showWindow(QWidget* window);
    void windowHidden();

    Installation m_in;
    StatementScreenState m_state;
    FormGroup* m_group = nullptr;
    asfpcomenta* m_comment = nullptr;
    asfpavance* m_progress = nullptr;
    asfpRutaImagen* m_picture = nullptr;
    asfpIdentifica* m_identification = nullptr;
    std::map<QString, QCheckBox*> m_boxes;
    std::map<int, FilterChooser*> m_choosers;
    std::map<QString, QComboBox*> m_optionLists;
    std::vector<DatePair> m_dates;
    IdentificationFilter m_identificationFilter;
    bool m_defaultsGuarantees = false, m_defaultsAvailability = false;
    Issue m_issue;
    int m_defaultFormat = 1;
    Cursor m_rates;   // cur_tipocambio
};

}  // namespace statements
