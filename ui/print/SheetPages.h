#pragma once

#include <QtGlobal>

class QPagedPaintDevice;
class QTextBlock;
class QTextDocument;

namespace quellmaro {

// A sheet's pages: a document laid out in points on the device's printable area, less a foot
// at the bottom of each page for its number; on paper too narrow for it, in points `scale`
// times as large, to print smaller.

// Lays `document` out on pages of `device`'s printable area, less the foot, at `scale`: a
// scale of 0.8 gives it pages a quarter wider and taller, which print in its printable area.
void FitToPages(QTextDocument& document, const QPagedPaintDevice& device, qreal scale = 1);

// Starts `block`, and what follows it, on a new page.
void StartPage(const QTextBlock& block);

// Starts `first` on a new page where the document as laid out splits the blocks from `first`
// to `last` between two pages, and they fit on one.
void KeepOnOnePage(const QTextBlock& first, const QTextBlock& last);

// Prints each page of the device's page range (all where it has none), black on white, at the
// scale it was fitted to, and, when there is more than one page, "Стр. 1 из 2" in its foot.
void PrintPages(const QTextDocument& document, QPagedPaintDevice& device);

} // namespace quellmaro
