/*
 * Builds the grid widget on QTableView, keeping an empty private Impl behind a unique pointer.
 */
#include "platform/VaSpread.h"

#include <QMouseEvent>

namespace vq {

struct VaSpread::Impl {};

VaSpread::VaSpread(QWidget* parent) : QTableView(parent), d(std::make_unique<Impl>()) {}
VaSpread::~VaSpread() = default;

// Passes each press to QTableView unchanged, so the view's default press handling runs.
void VaSpread::mousePressEvent(QMouseEvent* event) { QTableView::mousePressEvent(event); }

} // namespace vq
