#pragma once
// The zone picker: three lists over the geographic zones (geografia) — the provinces
// (codes of 7 characters), the cantons of the chosen province (10) and the districts of
// the chosen canton (13). Choosing in a list fills the next; the code of the deepest
// zone chosen goes into the code box the picker serves (codiobjeto) and is announced.
#include <QWidget>

class Connection;
class QComboBox;
class QLineEdit;

class geografia : public QWidget {
    Q_OBJECT
public:
    explicit geografia(QWidget* parent = nullptr);

    // The box that receives the chosen code.
    void setCodiobjeto(QLineEdit* box) { m_target = box; }
    // Reads the provinces again; false when they could not be read (the lists stay empty).
    bool load(Connection& c);
    // Chooses a zone by its code, as the user would (a province, canton or district).
    void choose(const QString& code);
    QString chosenCode() const;

    QComboBox* provinces() const { return m_levels[0]; }
    QComboBox* cantons() const { return m_levels[1]; }
    QComboBox* districts() const { return m_levels[2]; }

signals:
    void zoneChosen(const QString& code);

private:
    void fill(int level, const QString& parent);
    void picked(int level);

    Connection* m_c = nullptr;
    QComboBox* m_levels[3] = {};
    QLineEdit* m_target = nullptr;
};
