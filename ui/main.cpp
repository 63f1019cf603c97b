#include "ui/app/QuellmaroApplication.h"
#include "ui/app/VisualStyle.h"
#include "ui/window/UMain.h"

int main(int argc, char** argv) {
    // Start-up takes no arguments; Qt's own options are the only ones it reads.
    quellmaro::QuellmaroApplication application(argc, argv);
    quellmaro::SetUpApplicationStyle(quellmaro::kCharcoalDarkSlate);

    quellmaro::TForm2 form;
    form.show();
    return application.exec();
}
