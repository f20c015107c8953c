#pragma once
// The member listing screen (form set Formset0502): the column boxes and their filters
// in Container1, the sort combos, the heading, the output options and the path box, the
// line width, the print and exit buttons. It reads its controls into ListingChoices and
// hands them to the plain classes of this folder; its own work is the controls' rules.
#include "MemberListingOutput.h"
#include "MemberListingSetup.h"

#include "clases/forms/frmsimplenor.h"

#include <QHash>
#include <functional>

class FilterChooser;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class botonimpresora;
class checkboxqx;
class cmdsalirforma;
class geografia;
class txtdetalle;
class txtfechas;
class txttexcarc;

namespace members::listing {

class asfrmaest : public frmsimplenor {
    Q_OBJECT
public:
    explicit asfrmaest(QWidget* parent = nullptr);
    // False (with the message shown) when a combo's rows cannot be read: the screen
    // does not open.
    bool opened() const { return m_opened; }

    checkboxqx* box(const QString& name) const { return m_boxes.value(name); }
    FilterChooser* chooser(const QString& list) const { return m_choosers.value(list); }
    int lineWidth() const { return m_width; }
    ListingChoices choices() const;
    const ListingContext& context() const { return m_ctx; }
    // What the last run built and printed.
    const ListingLines& lastLines() const { return m_lines; }

    // The run of the print button after its right was granted.
    void run();
    // The path box's check (when the user leaves it).
    void checkPath();

protected:
    bool load() override { return m_opened; }

private:
    struct DateRangeControls {
        QString box;
        QPushButton* button;
        QWidget* panel;
        txtfechas* from;
        txtfechas* to;
        bool beforeLoad;   // the from date must be before the load date (not on it)
    };
    struct ChoiceControls {
        QString box;
        QPushButton* button;
        QComboBox* list;
        bool recomputes;
        bool red = false;
    };

    void build();
    void buildBoxes(QWidget* panel, QWidget* filters);
    void buildOutput(QWidget* panel);
    void wireDateRange(const DateRangeControls& d);
    void wireChoice(ChoiceControls* c);
    void wireSearch(const QString& box, QPushButton* button, QLineEdit* code, int step);
    void wireRanges(QWidget* filters);
    void wireCompanions();
    void applySwitches();
    void recompute();
    void paint(QPushButton* b, bool red);
    bool isRed(QPushButton* b) const;
    void fillCombo(QComboBox* c, const QString& source, int shown = 0, int code = 1);
    void exportChanged();
    void output(ListingResult& result);

    ListingContext m_ctx;
    ListingOpening m_open;
    bool m_opened = false;
    int m_width = 52;
    ListingLines m_lines;
    QHash<QString, checkboxqx*> m_boxes;
    QHash<QString, FilterChooser*> m_choosers;
    QHash<QString, QPushButton*> m_buttons;
    std::vector<DateRangeControls> m_dates;
    std::vector<ChoiceControls*> m_choices;
    QHash<QString, QComboBox*> m_combos;

    QWidget* Container1 = nullptr;
    txttexcarc* TxtLongCampos = nullptr;
    botonimpresora* Botonimpresora1 = nullptr;
    cmdsalirforma* Cmdsalirforma1 = nullptr;
    QSpinBox* txtedadA12 = nullptr;
    QSpinBox* txtedadB12 = nullptr;
    txtdetalle* TxtSabrmin = nullptr;
    txtdetalle* TxtSabrmax = nullptr;
    txtdetalle* TxtSanemin = nullptr;
    txtdetalle* TxtSanemax = nullptr;
    QWidget* ageRange = nullptr;
    QWidget* grossRange = nullptr;
    QWidget* netRange = nullptr;
    QLineEdit* Txtcentro = nullptr;
    QLineEdit* TxtDeparta = nullptr;
    QLineEdit* txtSubDeparta = nullptr;
    QLineEdit* txtcodigo = nullptr;
    geografia* Geografia1 = nullptr;
    QComboBox* cmboperrelac = nullptr;
    QSpinBox* txtcanthij = nullptr;
    QLineEdit* txtcarne = nullptr;
    QPushButton* CmdCarne = nullptr;
    QLineEdit* txtnAfiliaNum = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* txtRuta = nullptr;
    QPushButton* cmdDir = nullptr;
    QComboBox* CmbOrdenRepo = nullptr;
    QComboBox* CmbOrdenRep2 = nullptr;
    QComboBox* cmbprovincia = nullptr;
    QComboBox* cmbcanton = nullptr;
    QComboBox* cmbdistrito = nullptr;
};

}  // namespace members::listing
