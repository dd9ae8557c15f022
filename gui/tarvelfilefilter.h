#pragma once

class QFileDialog;

// Keeps Tarvel's own files (pads ".otp", cipher files ".crypt": isTarvelFile)
// out of sight in a file dialog for encryption while its first name filter is
// chosen; under any other filter the dialog shows them. A name typed in is
// taken all the same. Needs Qt's own dialog (DontUseNativeDialog).
void hideTarvelFilesUnderFirstFilter(QFileDialog &dialog);
