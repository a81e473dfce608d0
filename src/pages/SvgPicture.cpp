#include "SvgPicture.h"

#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

namespace mirab::pages {

namespace {

class SvgPicture : public QWidget {
public:
    SvgPicture(const QString& file, QWidget* parent) : QWidget(parent), icon_(file) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The icon engine renders the SVG at the painter's device pixel ratio.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        icon_.paint(&painter, rect(), Qt::AlignCenter);
    }

private:
    QIcon icon_;
};

} // namespace

void AddSvgPicture(QWidget* holder, const QString& file) {
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SvgPicture(file, holder));
}

} // namespace mirab::pages
