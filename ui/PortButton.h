#pragma once

#include <optional>

#include <QRadioButton>

namespace qk7 {

// A radio button of the port list. A long name is elided in the middle to the button's
// width, so that its end, which tells ports apart, stays in sight; the full name is in the
// tooltip, with the system's details. The adapter's chip stands on a line below the name.
// A port that is not there is greyed and italic, its mark on a line of its own.
class PortButton : public QRadioButton {
    Q_OBJECT
public:
    explicit PortButton(QWidget* parent = nullptr);

    // adapter: its chip and ids, empty where the system names none; details: what the
    // system knows of the device; absentMark: none for a port that is there.
    void showPort(const QString& name, const QString& adapter, const QString& details,
                  const std::optional<QString>& absentMark);
    const QString& portName() const { return name_; }
    bool isMarkedAbsent() const { return absentMark_.has_value(); }
    // The tooltip: the full name, the details, the absent mark, a line each.
    const QString& tip() const { return tip_; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showElidedName();

    QString name_;
    QString adapter_;
    QString tip_;
    std::optional<QString> absentMark_;
};

} // namespace qk7
