<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLineText</name>
    <message>
        <source>%1: unknown option &apos;%2&apos;</source>
        <translation>%1: unbekannte Option &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1: cannot read the text from standard input</source>
        <translation>%1: der Text kann nicht von der Standardeingabe gelesen werden</translation>
    </message>
    <message>
        <source>%1: the text on standard input is not UTF-8</source>
        <translation>%1: der Text auf der Standardeingabe ist kein UTF-8</translation>
    </message>
    <message>
        <source>no command given (try &apos;wisplet --help&apos;)</source>
        <translation>kein Befehl angegeben (siehe &apos;wisplet --help&apos;)</translation>
    </message>
    <message>
        <source>help: unknown command &apos;%1&apos; (try &apos;wisplet --help&apos;)</source>
        <translation>help: unbekannter Befehl &apos;%1&apos; (siehe &apos;wisplet --help&apos;)</translation>
    </message>
    <message>
        <source>help: unexpected argument &apos;%1&apos;</source>
        <translation>help: unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the command comes first, before &apos;%1&apos; (try &apos;wisplet --help&apos;)</source>
        <translation>der Befehl kommt zuerst, vor &apos;%1&apos; (siehe &apos;wisplet --help&apos;)</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos; (try &apos;wisplet --help&apos;)</source>
        <translation>unbekannter Befehl &apos;%1&apos; (siehe &apos;wisplet --help&apos;)</translation>
    </message>
    <message>
        <source>%1: --%2 is given twice (give it once)</source>
        <translation>%1: --%2 ist zweimal angegeben (nur einmal angeben)</translation>
    </message>
    <message>
        <source>%1: missing %2</source>
        <translation>%1: %2 fehlt</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;</source>
        <translation>%1: unerwartetes Argument &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>DisplayText</name>
    <message>
        <source>cannot start the Qt platform &apos;%1&apos;</source>
        <translation>die Qt-Plattform &apos;%1&apos; kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>cannot open the X display &apos;%1&apos; (no X server answers there)</source>
        <translation>die X-Anzeige &apos;%1&apos; kann nicht geöffnet werden (dort antwortet kein X-Server)</translation>
    </message>
    <message>
        <source>no display: DISPLAY is not set (wisplet needs an X11 or XWayland display)</source>
        <translation>keine Anzeige: DISPLAY ist nicht gesetzt (wisplet braucht eine X11- oder XWayland-Anzeige)</translation>
    </message>
</context>
<context>
    <name>FormText</name>
    <message>
        <source>form: give at least one --option or --button</source>
        <translation>form: mindestens eine --option oder einen --button angeben</translation>
    </message>
    <message>
        <source>form: --button: at most %1 buttons, not %2</source>
        <translation>form: --button: höchstens %1 Schaltflächen, nicht %2</translation>
    </message>
    <message>
        <source>form: --lines: &apos;%1&apos; is not a number of lines from 1 to %2</source>
        <translation>form: --lines: &apos;%1&apos; ist keine Zeilenzahl von 1 bis %2</translation>
    </message>
    <message>
        <source>form: --lines: there is no text box (give --textbox or --text)</source>
        <translation>form: --lines: es gibt kein Textfeld (--textbox oder --text angeben)</translation>
    </message>
    <message>
        <source>form: --icon: no icon named</source>
        <translation>form: --icon: kein Symbol angegeben</translation>
    </message>
    <message>
        <source>a form of options, buttons and a text box; prints the caption chosen</source>
        <translation>ein Formular aus Optionen, Schaltflächen und Textfeld; gibt die Wahl aus</translation>
    </message>
    <message>
        <source>the title, shown as given (default: none; &quot;Wisplet&quot; beside an icon)</source>
        <translation>der Titel, so angezeigt wie angegeben (Vorgabe: keiner; „Wisplet“ neben einem Symbol)</translation>
    </message>
    <message>
        <source>the message above the options, - to read it from standard input (default: none)</source>
        <translation>die Nachricht über den Optionen, - um sie von der Standardeingabe zu lesen (Vorgabe: keine)</translation>
    </message>
    <message>
        <source>one option link; give it once for each, in order (default: none)</source>
        <translation>ein Optionsverweis; für jede Option einmal angeben, in ihrer Reihenfolge (Vorgabe: keiner)</translation>
    </message>
    <message>
        <source>one button, at most 4; give it once for each, in order (default: none; at least one option or button)</source>
        <translation>eine Schaltfläche, höchstens 4; für jede einmal angeben, in ihrer Reihenfolge (Vorgabe: keine; mindestens eine Option oder Schaltfläche)</translation>
    </message>
    <message>
        <source>show a text box (default: none)</source>
        <translation>ein Textfeld zeigen (Vorgabe: keines)</translation>
    </message>
    <message>
        <source>the text the text box starts with; shows the text box (default: empty)</source>
        <translation>der Text, mit dem das Textfeld beginnt; zeigt das Textfeld (Vorgabe: leer)</translation>
    </message>
    <message>
        <source>the text box&apos;s height in lines, 1 to %1 (default: 2)</source>
        <translation>die Höhe des Textfelds in Zeilen, 1 bis %1 (Vorgabe: 2)</translation>
    </message>
    <message>
        <source>the comment line below the options (default: none)</source>
        <translation>die Kommentarzeile unter den Optionen (Vorgabe: keine)</translation>
    </message>
    <message>
        <source>draw the separator line (default: none)</source>
        <translation>die Trennlinie zeichnen (Vorgabe: keine)</translation>
    </message>
    <message>
        <source>%1, an icon theme&apos;s NAME (dialog-warning) or a picture FILE, scaled to 32 x 32 (default: none)</source>
        <translation>%1, der NAME eines Symbols aus dem Symbolthema (dialog-warning) oder eine Bilddatei FILE, auf 32 x 32 skaliert (Vorgabe: keines)</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>[OPTIONS]</source>
        <translation>[OPTIONEN]</translation>
    </message>
    <message>
        <source>A TEXT of - is read from stdin. Prompts, titles and messages are shown as given;
in a caption &quot;&amp;&quot; marks the access key.

The answer goes to stdout (or one JSON object with --json): the button, the text
typed, a form&apos;s caption chosen (and its text box&apos;s text on a second line), a
tip&apos;s check box as checked or unchecked; one line each, a line end in it written
as \n, a carriage return as \r, a backslash as \\ (read it with read -r, turn
it back with printf &apos;%b&apos;). It is the exit status too: 0 for OK, Yes, Retry,
Ignore, a form&apos;s option or button, a tip closed, the bulb clicked; 1 for Cancel,
No, Abort; 5 (yad: 70) when --timeout ran out; 1 (yad: 252) when Escape, the
window manager or another program closed the balloon; 143 and 130 for SIGTERM
and SIGINT; 255 for an error, told on stderr in one line.
</source>
        <translation>Ist ein TEXT -, wird er von stdin gelesen. Aufforderungen, Titel und
Nachrichten werden so gezeigt, wie sie angegeben sind; in einer Beschriftung
markiert „&amp;“ die Zugriffstaste.

Die Antwort geht nach stdout (oder als ein JSON-Objekt mit --json): die
Schaltfläche, der eingegebene Text, die gewählte Beschriftung eines Formulars
(und der Text seines Textfelds auf einer zweiten Zeile), das Ankreuzfeld eines
Tipps als checked oder unchecked; je eine Zeile, ein Zeilenende darin als \n
geschrieben, ein Wagenrücklauf als \r, ein Backslash als \\ (mit read -r
lesen, mit printf &apos;%b&apos; zurückverwandeln). Sie ist auch der Exit-Status: 0 für
OK, Ja, Wiederholen, Ignorieren, eine Option oder Schaltfläche eines Formulars,
einen geschlossenen Tipp, die angeklickte Glühbirne; 1 für Abbrechen, Nein; 5
(yad: 70), wenn --timeout abgelaufen ist; 1 (yad: 252), wenn Escape, die
Fensterverwaltung oder ein anderes Programm die Sprechblase geschlossen hat;
143 und 130 für SIGTERM und SIGINT; 255 für einen Fehler, auf stderr in einer
Zeile gemeldet.
</translation>
    </message>
    <message>
        <source>Options of every command:</source>
        <translation>Optionen aller Befehle:</translation>
    </message>
    <message>
        <source>Usage: wisplet COMMAND [OPTIONS]
Shows a speech balloon that points at a window, a point or the mouse pointer,
and hands the answer back as zenity and yad do.

Commands:
</source>
        <translation>Aufruf: wisplet BEFEHL [OPTIONEN]
Zeigt eine Sprechblase, die auf ein Fenster, einen Punkt oder den Mauszeiger
weist, und gibt die Antwort so zurück, wie zenity und yad es tun.

Befehle:
</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
</context>
<context>
    <name>InputText</name>
    <message>
        <source>a question with a text box, OK and Cancel; prints the text typed</source>
        <translation>eine Frage mit Textfeld, OK und Abbrechen; gibt den eingegebenen Text aus</translation>
    </message>
    <message>
        <source>the title, shown as given (default: none)</source>
        <translation>der Titel, so angezeigt wie angegeben (Vorgabe: keiner)</translation>
    </message>
    <message>
        <source>the text the box starts with (default: empty)</source>
        <translation>der Text, mit dem das Feld beginnt (Vorgabe: leer)</translation>
    </message>
</context>
<context>
    <name>LabelsText</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>the %1 button&apos;s caption, &quot;&amp;&quot; before its access key (default: the captions of --settings, &quot;&amp;%1&quot;)</source>
        <translation>die Beschriftung der Schaltfläche %1, „&amp;“ vor ihrer Zugriffstaste (Vorgabe: die Beschriftungen aus --settings, „&amp;%1“)</translation>
    </message>
    <message>
        <source>%1: --%2: no caption given</source>
        <translation>%1: --%2: keine Beschriftung angegeben</translation>
    </message>
    <message>
        <source>%1: --%2: a caption cannot hold &apos;;&apos;</source>
        <translation>%1: --%2: eine Beschriftung darf kein &apos;;&apos; enthalten</translation>
    </message>
</context>
<context>
    <name>MainText</name>
    <message>
        <source>cannot write the answer to standard output: %1</source>
        <translation>die Antwort kann nicht auf die Standardausgabe geschrieben werden: %1</translation>
    </message>
</context>
<context>
    <name>MsgText</name>
    <message>
        <source>a message with buttons; prints the button that ended it</source>
        <translation>eine Nachricht mit Schaltflächen; gibt die gedrückte Schaltfläche aus</translation>
    </message>
    <message>
        <source>the title, shown as given (default: none; &quot;Wisplet&quot; beside an icon)</source>
        <translation>der Titel, so angezeigt wie angegeben (Vorgabe: keiner; „Wisplet“ neben einem Symbol)</translation>
    </message>
    <message>
        <source>%1 (default: ok)</source>
        <translation>%1 (Vorgabe: ok)</translation>
    </message>
    <message>
        <source>%1, an icon theme&apos;s NAME (dialog-warning) or a picture FILE, scaled to 32 x 32 (default: none)</source>
        <translation>%1, der NAME eines Symbols aus dem Symbolthema (dialog-warning) oder eine Bilddatei FILE, auf 32 x 32 skaliert (Vorgabe: keines)</translation>
    </message>
    <message>
        <source>msg: --buttons: &apos;%1&apos; is not one of %2</source>
        <translation>msg: --buttons: &apos;%1&apos; ist keines von %2</translation>
    </message>
    <message>
        <source>msg: --icon: no icon named</source>
        <translation>msg: --icon: kein Symbol angegeben</translation>
    </message>
</context>
<context>
    <name>NumbersText</name>
    <message>
        <source>%1: --width: &apos;%2&apos; is not a width in pixels from 1 to %3</source>
        <translation>%1: --width: &apos;%2&apos; ist keine Breite in Pixeln von 1 bis %3</translation>
    </message>
    <message>
        <source>the inner width in pixels, 1 to %1 (default: the balloon width of --settings, 200)</source>
        <translation>die innere Breite in Pixeln, 1 bis %1 (Vorgabe: die Sprechblasenbreite aus --settings, 200)</translation>
    </message>
    <message>
        <source>%1: --id: &apos;%2&apos; is not a number from -32768 to 32767</source>
        <translation>%1: --id: &apos;%2&apos; ist keine Zahl von -32768 bis 32767</translation>
    </message>
</context>
<context>
    <name>OptionsText</name>
    <message>
        <source>%1: --window, --at and --pointer exclude each other</source>
        <translation>%1: --window, --at und --pointer schließen einander aus</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a window id (decimal or 0x hex)</source>
        <translation>&apos;%1&apos; ist keine Fensterkennung (dezimal oder hexadezimal mit 0x)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not X,Y or X,Y,W (pixels, -32768 to 32767, W not negative)</source>
        <translation>&apos;%1&apos; ist weder X,Y noch X,Y,W (Pixel, -32768 bis 32767, W nicht negativ)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not manual, hiding or following</source>
        <translation>&apos;%1&apos; ist weder manual noch hiding noch following</translation>
    </message>
    <message>
        <source>point at the X11 window XID (decimal or 0x hex) and follow it (default: --pointer)</source>
        <translation>auf das X11-Fenster XID (dezimal oder hexadezimal mit 0x) zeigen und ihm folgen (Vorgabe: --pointer)</translation>
    </message>
    <message>
        <source>point at the screen point X,Y, or at a character W pixels wide whose top-left corner is X,Y (default: --pointer)</source>
        <translation>auf den Bildschirmpunkt X,Y zeigen oder auf eine W Pixel breite Figur, deren linke obere Ecke bei X,Y liegt (Vorgabe: --pointer)</translation>
    </message>
    <message>
        <source>point at where the mouse pointer is at start (the default)</source>
        <translation>dorthin zeigen, wo der Mauszeiger beim Start steht (die Vorgabe)</translation>
    </message>
    <message>
        <source>manual, hiding or following (default: following with --window, else manual)</source>
        <translation>manual, hiding oder following (Vorgabe: following mit --window, sonst manual)</translation>
    </message>
    <message>
        <source>close by itself after T seconds: 10, 2.5, or 1500ms for milliseconds; 0.001 to %1 (default: never)</source>
        <translation>nach T Sekunden von selbst schließen: 10, 2.5 oder 1500ms für Millisekunden; 0.001 bis %1 (Vorgabe: nie)</translation>
    </message>
    <message>
        <source>Escape does not close the balloon (default: Escape closes it, as the window manager&apos;s close does)</source>
        <translation>Escape schließt die Sprechblase nicht (Vorgabe: Escape schließt sie, wie es das Schließen durch die Fensterverwaltung tut)</translation>
    </message>
    <message>
        <source>show a non-full-modal message or input balloon, a modeless form (default: modal)</source>
        <translation>eine nicht voll modale Nachrichten- oder Eingabeblase, ein nicht modales Formular zeigen (Vorgabe: modal)</translation>
    </message>
    <message>
        <source>colours, font, width, pictures and captions from a property document saved by PropertyBag::saveToFile (default: the built-in look)</source>
        <translation>Farben, Schrift, Breite, Bilder und Beschriftungen aus einem mit PropertyBag::saveToFile gespeicherten Eigenschaftsdokument (Vorgabe: das eingebaute Aussehen)</translation>
    </message>
    <message>
        <source>print the answer as one JSON object (default: plain text)</source>
        <translation>die Antwort als ein JSON-Objekt ausgeben (Vorgabe: einfacher Text)</translation>
    </message>
    <message>
        <source>zenity or yad: the exit statuses of a time-out and of a close by the window manager (default: zenity)</source>
        <translation>zenity oder yad: die Exit-Status bei abgelaufener Zeit und beim Schließen durch die Fensterverwaltung (Vorgabe: zenity)</translation>
    </message>
    <message>
        <source>add the library&apos;s error number and words to each error line (default: plain words only)</source>
        <translation>jeder Fehlerzeile die Fehlernummer und den Wortlaut der Bibliothek anfügen (Vorgabe: nur einfache Worte)</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>diese Hilfe anzeigen</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>die Version anzeigen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a time from 0.001 to %2 seconds (10, 2.5, or 1500ms for milliseconds)</source>
        <translation>&apos;%1&apos; ist keine Zeit von 0.001 bis %2 Sekunden (10, 2.5 oder 1500ms für Millisekunden)</translation>
    </message>
    <message>
        <source>no file named</source>
        <translation>keine Datei angegeben</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not zenity or yad</source>
        <translation>&apos;%1&apos; ist weder zenity noch yad</translation>
    </message>
    <message>
        <source>draw a thin bar along the balloon&apos;s lower edge that drains as --timeout runs out; a tip&apos;s up to 65 seconds, the bulb none (default: none)</source>
        <translation>einen dünnen Balken am unteren Rand des Ballons zeichnen, der schwindet, während --timeout abläuft; bei einem Tipp bis 65 Sekunden, bei der Glühbirne keinen (Vorgabe: keiner)</translation>
    </message>
</context>
<context>
    <name>SessionText</name>
    <message>
        <source>%1: the window the balloon pointed at was closed; the balloon stays where it is</source>
        <translation>%1: das Fenster, auf das die Sprechblase zeigte, wurde geschlossen; die Sprechblase bleibt, wo sie ist</translation>
    </message>
    <message>
        <source>%1: the balloon would be too large for the window system: %2</source>
        <translation>%1: die Sprechblase wäre zu groß für das Fenstersystem: %2</translation>
    </message>
    <message>
        <source>%1: the balloon would be too large for the window system (a text, --lines or --width too large for the font)</source>
        <translation>%1: die Sprechblase wäre zu groß für das Fenstersystem (ein Text, --lines oder --width zu groß für die Schrift)</translation>
    </message>
    <message>
        <source>%1: --settings: no file &apos;%2&apos;</source>
        <translation>%1: --settings: keine Datei &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1: --settings: cannot load &apos;%2&apos;: %3</source>
        <translation>%1: --settings: &apos;%2&apos; kann nicht geladen werden: %3</translation>
    </message>
    <message>
        <source>%1: --window: there is no window %2 (closed, or never there)</source>
        <translation>%1: --window: es gibt kein Fenster %2 (geschlossen oder nie vorhanden)</translation>
    </message>
    <message>
        <source>%1: --window: cannot point at window %2: %3</source>
        <translation>%1: --window: kann nicht auf das Fenster %2 zeigen: %3</translation>
    </message>
    <message>
        <source>%1: --%2: no file &apos;%3&apos;</source>
        <translation>%1: --%2: keine Datei &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1: --%2: &apos;%3&apos; is not a regular file</source>
        <translation>%1: --%2: &apos;%3&apos; ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1: --%2: cannot read the picture &apos;%3&apos;: %4</source>
        <translation>%1: --%2: das Bild &apos;%3&apos; kann nicht gelesen werden: %4</translation>
    </message>
    <message>
        <source>%1: --%2: &apos;%3&apos; is neither a picture file nor an icon of the icon theme</source>
        <translation>%1: --%2: &apos;%3&apos; ist weder eine Bilddatei noch ein Symbol des Symbolthemas</translation>
    </message>
    <message>
        <source>%1: the balloon was not shown</source>
        <translation>%1: die Sprechblase wurde nicht gezeigt</translation>
    </message>
</context>
<context>
    <name>SuggestText</name>
    <message>
        <source>the suggest bulb; ends when it is clicked</source>
        <translation>die Vorschlagsglühbirne; endet, wenn sie angeklickt wird</translation>
    </message>
    <message>
        <source>the number the answer reports, -32768 to 32767 (default: 0)</source>
        <translation>die Nummer, die die Antwort meldet, -32768 bis 32767 (Vorgabe: 0)</translation>
    </message>
    <message>
        <source>the bulb&apos;s picture, its mask colour cut out (default: the built-in bulb, or the one of --settings)</source>
        <translation>das Bild der Glühbirne, ihre Maskenfarbe ausgespart (Vorgabe: die eingebaute Glühbirne oder die aus --settings)</translation>
    </message>
    <message>
        <source>suggest: --picture: no file named</source>
        <translation>suggest: --picture: keine Datei angegeben</translation>
    </message>
</context>
<context>
    <name>TipText</name>
    <message>
        <source>a tip, closed by a click on it; prints whether its check box was checked</source>
        <translation>ein Tipp, per Klick geschlossen; gibt den Stand seines Ankreuzfelds aus</translation>
    </message>
    <message>
        <source>the number the answer reports, -32768 to 32767 (default: 0)</source>
        <translation>die Nummer, die die Antwort meldet, -32768 bis 32767 (Vorgabe: 0)</translation>
    </message>
    <message>
        <source>add an OK button (default: none)</source>
        <translation>eine OK-Schaltfläche hinzufügen (Vorgabe: keine)</translation>
    </message>
    <message>
        <source>add a check box with this caption (default: none)</source>
        <translation>ein Ankreuzfeld mit dieser Beschriftung hinzufügen (Vorgabe: keines)</translation>
    </message>
    <message>
        <source>tip: --checkbox: no caption given</source>
        <translation>tip: --checkbox: keine Beschriftung angegeben</translation>
    </message>
</context>
</TS>
