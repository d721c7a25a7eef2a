#pragma once
// A form whose native window another X client destroys closes as if the user had
// closed it: otherwise the program would live on without a window, and its
// single-instance record would turn every later start away.

class TForm;

// Watches the form's top-level X window. User-interface thread; the form must
// outlive the application's event loop or go before the next event is read.
void CloseWhenWindowDestroyed(TForm& form);
