#pragma once
// The decimal separator the windows read and write numbers with.

// The default locale's, when it is one character the number texts can take;
// the point otherwise.
char LocaleDecimalSeparator();
