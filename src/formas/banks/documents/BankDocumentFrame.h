#pragma once
// The screen both bank document screens build on (the bank movements bafpmovban, the
// payment requests bafpordene): one document of baencadocu at a time with its lines in
// badetadocu, in a form set with the information form FrmInforma.
//
// The frame lays out the header's field panel (two pairs a row, TxtNomBene cut at 50
// characters, EdtDesMovi three lines high) beside a side column: the balances frame
// fraSaldos, the screen's own markers, the annul button CmdAnuMovi in OmGEscOpci and the
// information button CmdConsult. Under them the place of the lines' grids (BankLinesPanel,
// made once the screen's settings are read) and the maintenance group Cmgmantedetalle1 on
// the screen's callbacks. The keyboard walks the header, then the balances.
//
// A screen derives, gives its fields and markers to buildFrame() from its constructor,
// then calls joinGroup() with its annulment form; load() places the lines with
// placeLines().
#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "db/Cursor.h"
#include "formas/banks/movements/MovementPrint.h"
#include "services/Installation.h"

#include <QSize>

#include <functional>
#include <vector>

class BankLinesPanel;
class FormGroup;
class FrmInforma;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class cmgmantedetalle;

namespace bankdocs {

struct FrameSpec {
    std::vector<Field> header;    // the header panel, two pairs a row
    std::vector<Field> balances;  // the panel of fraSaldos
    // Makes the screen's markers and own controls on the side column's widget and gives
    // them in the column's order; the annul group and the information button follow.
    std::function<std::vector<QWidget*>(QWidget* side)> markers;
    QSize size;  // the screen's size at opening
};

// Where the lines' grids stand in the keyboard order.
enum class LinesOrder {
    AfterHeader,  // the local grid straight after the header's last box
    Appended,     // where their making put them: after every control made before them
};

class BankDocumentFrame : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit BankDocumentFrame(QWidget* parent = nullptr);
    ~BankDocumentFrame() override;

    cmgmantedetalle* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    FrmInforma* informa() const { return m_informa; }
    // The lines' grids and totals.
    BankLinesPanel* linesPanel() const { return m_linesPanel; }
    // CurDetAsie: the lines on screen.
    Cursor& lines();
    // curinstban and curctasban.
    const Cursor& banks() const { return m_banks; }
    const Cursor& accounts() const { return m_accounts; }
    // Whether the shown document allows the annul button (its rule and the mode).
    bool annulEnabled() const;

    // A marker of the side column: a bordered frame laid out in a row, and a centred label
    // in it (or, without a frame, on `parent`).
    static QFrame* markerFrame(QWidget* parent, const char* name);
    static QLabel* markerLabel(QFrame* in, const char* name, QWidget* parent);

protected:
    void buildFrame(const FrameSpec& spec);
    // The form set: FrmInforma, then the annulment form `makeAnnulment` makes; the screen
    // works in the set's cursors. Gives the annulment form.
    QWidget* joinGroup(const std::function<QWidget*()>& makeAnnulment);
    // The lines' grids into their place, once.
    void placeLines(BankLinesPanel* panel, LinesOrder order);
    // The print of the document shown: the question whether each line's detail prints
    // (`detail`), then the document's data gathered with the accounts of the lines on
    // screen. False when nothing is shown, the user cancelled or the data could not be
    // read (told).
    bool preparePrint(const QString& accountMask, bool* detail, movements::PrintData* data);

    Installation m_in;
    FieldForm m_form;
    cmgmantedetalle* m_grp = nullptr;
    FormGroup* m_group = nullptr;
    FrmInforma* m_informa = nullptr;
    BankLinesPanel* m_linesPanel = nullptr;
    Cursor m_currencies, m_banks, m_accounts;
    QGroupBox* fraSaldos = nullptr;
    QGroupBox* OmGEscOpci = nullptr;
    QPushButton* CmdAnuMovi = nullptr;
    QPushButton* CmdConsult = nullptr;

private:
    QVBoxLayout* m_linesSlot = nullptr;
    QWidget* m_lastHeaderWidget = nullptr;
};

}  // namespace bankdocs
