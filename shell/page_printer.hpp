#pragma once
#include <QObject>
#include <QPageLayout>

class QPrinter;
class QWebEnginePage;
class QWidget;

namespace roomvale::shell {

// Prints what the page shows on paper (its print styles), one job at a time.
//
// The page is first laid out by the web engine as a PDF on the document's own
// sheet, then each sheet is drawn onto the printer at full size. Drawing
// ourselves keeps a wide sheet (half A4) at its true scale: the web view's
// own printing shrinks landscape pages.
class PagePrinter : public QObject {
  Q_OBJECT
 public:
  PagePrinter(QWebEnginePage* page, QWidget* dialog_parent);

  // Asks the print dialog (or, in automated runs, picks the next PDF file),
  // then prints. finished() tells the outcome; false when cancelled.
  void print(const QPageLayout& sheet);

 signals:
  void finished(bool printed);

 private:
  void print_pdf(const QByteArray& pdf, QPrinter* printer);

  QWebEnginePage* page_;
  QWidget* dialog_parent_;
  bool busy_ = false;
};

}  // namespace roomvale::shell
