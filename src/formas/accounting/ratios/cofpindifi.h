#pragma once
// The financial indicators (option 0104001): three pages of 42 account boxes, each with
// its search button, and the three columns (accumulated, current month, previous month)
// of the 22 indicator lines, built from the tables of IndicatorTables.h. Grabar1 saves
// the boxes into corazonfin's indicator columns in one transaction; Botonimpresora1
// prints coreindifi from variables alone.
//
// A box's validation checks its account (missing: a message and its search; another
// kind: its message, the box emptied and the focus kept) and then recomputes its line:
// the line's last box with the messages of a line that cannot be computed, any other box
// quietly (a line with a blank or unusable term shows "0.00"), so the figures never stay
// those of a former account. The print recomputes every line first.
#include "IndicatorLineFigures.h"
#include "clases/forms/frmformsimple.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class botonimpresora;
class grabar;
class txtcuecont;

class cofpindifi : public frmformsimple {
    Q_OBJECT
public:
    static inline const QString kOption = QStringLiteral("0104001");
    static inline const QString kScreen = QStringLiteral("cofpindifi");
    explicit cofpindifi(QWidget* parent = nullptr);

    void met_actua();
    void met_guardar();
    bool met_validar() const;
    void met_imprime();
    // The validation of box `n` on its current content (what leaving it runs): false
    // only when the account's kind was refused.
    bool validateBox(int n);

    txtcuecont* accountBox(int n) const { return m_boxes[size_t(n)]; }
    QLineEdit* amountBox(int n) const { return m_amounts[size_t(n)]; }
    QTabWidget* pages() const { return Pageframe1; }

protected:
    bool load() override;

private:
    QWidget* buildPage(int index);
    QString codeOf(int box) const;
    bool isBlank(int box) const;
    // Opens the search of box `n`: true when a row was picked (and validated).
    bool searchBox(int n);
    // The line's terms read and checked; none when one is blank, missing or refused.
    std::optional<std::vector<finanalysis::Figures>> termFigures(const finanalysis::IndicatorLine& l, bool* unusable) const;
    void showLine(const finanalysis::IndicatorLine& l, const finanalysis::indicatorline::Columns& c);
    void resetLine(const finanalysis::IndicatorLine& l);
    void computeLastBox(const finanalysis::IndicatorLine& l);
    void recomputeQuietly(const finanalysis::IndicatorLine& l);
    void print();
    void save();

    QTabWidget* Pageframe1;
    grabar* Grabar1;
    botonimpresora* Botonimpresora1;
    std::array<txtcuecont*, finanalysis::kIndicatorBoxes + 1> m_boxes{};
    std::array<QLineEdit*, finanalysis::kIndicatorAmounts + 1> m_amounts{};
    QList<QLabel*> m_actual, m_anterior;
    QString m_actualName, m_anteriorName;
};
