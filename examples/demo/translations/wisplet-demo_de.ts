<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BalloonLauncher</name>
    <message>
        <source>0, no button</source>
        <translation>0, keine Schaltfläche</translation>
    </message>
    <message>
        <source>0: stays until closed; above 65000 counts as 65000; below 0 fails</source>
        <translation>0: bleibt, bis sie geschlossen wird; über 65000 zählt als 65000; unter 0 schlägt fehl</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Nachricht</translation>
    </message>
    <message>
        <source>&amp;Input</source>
        <translation>&amp;Eingabe</translation>
    </message>
    <message>
        <source>F&amp;orm</source>
        <translation>F&amp;ormular</translation>
    </message>
    <message>
        <source>&amp;Tip</source>
        <translation>&amp;Tipp</translation>
    </message>
    <message>
        <source>S&amp;uggest</source>
        <translation>&amp;Vorschlag</translation>
    </message>
    <message>
        <source>Shall I tidy up your desktop while you are away?</source>
        <translation>Soll ich Ihren Schreibtisch aufräumen, während Sie weg sind?</translation>
    </message>
    <message>
        <source>A question</source>
        <translation>Eine Frage</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>OK, Cancel</source>
        <translation>OK, Abbrechen</translation>
    </message>
    <message>
        <source>Abort, Retry, Ignore</source>
        <translation>Abbrechen, Wiederholen, Ignorieren</translation>
    </message>
    <message>
        <source>Yes, No, Cancel</source>
        <translation>Ja, Nein, Abbrechen</translation>
    </message>
    <message>
        <source>Yes, No</source>
        <translation>Ja, Nein</translation>
    </message>
    <message>
        <source>Retry, Cancel</source>
        <translation>Wiederholen, Abbrechen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Kritisch</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Exclamation</source>
        <translation>Ausrufezeichen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Custom (IconPicture)</source>
        <translation>Eigenes (IconPicture)</translation>
    </message>
    <message>
        <source>Sho&amp;w message</source>
        <translation>Nachricht &amp;zeigen</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>Aufforderung:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Buttons:</source>
        <translation>Schaltflächen:</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Symbol:</translation>
    </message>
    <message>
        <source>What shall I call you?</source>
        <translation>Wie soll ich Sie nennen?</translation>
    </message>
    <message>
        <source>Hello</source>
        <translation>Hallo</translation>
    </message>
    <message>
        <source>friend</source>
        <translation>Freund</translation>
    </message>
    <message>
        <source>Sho&amp;w input</source>
        <translation>Eingabe &amp;zeigen</translation>
    </message>
    <message>
        <source>Default:</source>
        <translation>Vorgabe:</translation>
    </message>
    <message>
        <source>Drag me anywhere: balloons come along.</source>
        <translation>Ziehen Sie mich, wohin Sie wollen: die Sprechblasen kommen mit.</translation>
    </message>
    <message>
        <source>OK button</source>
        <translation>OK-Schaltfläche</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>no check box</source>
        <translation>kein Ankreuzfeld</translation>
    </message>
    <message>
        <source>the balloon width</source>
        <translation>die Sprechblasenbreite</translation>
    </message>
    <message>
        <source>Sho&amp;w tip</source>
        <translation>Tipp &amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Hide tip</source>
        <translation>Tipp &amp;ausblenden</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>Tipp:</translation>
    </message>
    <message>
        <source>Id:</source>
        <translation>Kennung:</translation>
    </message>
    <message>
        <source>Check box:</source>
        <translation>Ankreuzfeld:</translation>
    </message>
    <message>
        <source>Time-out:</source>
        <translation>Zeitlimit:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Sho&amp;w bulb</source>
        <translation>Glühbirne &amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Hide bulb</source>
        <translation>Glühbirne &amp;ausblenden</translation>
    </message>
    <message>
        <source>MsgBalloon returned %1</source>
        <translation>MsgBalloon gab %1 zurück</translation>
    </message>
    <message>
        <source>InputBalloon returned &quot;%1&quot;; lastResult %2</source>
        <translation>InputBalloon gab „%1“ zurück; lastResult %2</translation>
    </message>
</context>
<context>
    <name>CharacterWindow</name>
    <message>
        <source>Wisplet character</source>
        <translation>Wisplet-Figur</translation>
    </message>
</context>
<context>
    <name>ColourField</name>
    <message>
        <source>Choose a colour</source>
        <translation>Eine Farbe wählen</translation>
    </message>
    <message>
        <source>0x00BBGGRR; 0x800000nn is system colour nn</source>
        <translation>0x00BBGGRR; 0x800000nn ist die Systemfarbe nn</translation>
    </message>
</context>
<context>
    <name>DemoWindow</name>
    <message>
        <source>Wisplet settings (*.json);;All files (*)</source>
        <translation>Wisplet-Einstellungen (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Wisplet workbench</source>
        <translation>Wisplet-Werkbank</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Balloons</source>
        <translation>Sprechblasen</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
    </message>
    <message>
        <source>Drag the character anywhere; balloons follow it.</source>
        <translation>Ziehen Sie die Figur, wohin Sie wollen; die Sprechblasen folgen ihr.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open settings…</source>
        <translation>Einstellungen ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Save settings…</source>
        <translation>Einstellungen &amp;speichern…</translation>
    </message>
    <message>
        <source>&amp;Reset settings</source>
        <translation>Einstellungen &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Balloon</source>
        <translation>&amp;Sprechblase</translation>
    </message>
    <message>
        <source>&amp;Close the balloon that is up</source>
        <translation>Die offene Sprechblase &amp;schließen</translation>
    </message>
    <message>
        <source>&amp;Hide tip</source>
        <translation>Tipp &amp;ausblenden</translation>
    </message>
    <message>
        <source>Hide &amp;suggest bulb</source>
        <translation>&amp;Vorschlagsglühbirne ausblenden</translation>
    </message>
    <message>
        <source>Move the balloon &amp;out of the way</source>
        <translation>Die Sprechblase &amp;beiseiteschieben</translation>
    </message>
    <message>
        <source>Move the balloon &amp;back to the character</source>
        <translation>Die Sprechblase &amp;zurück zur Figur bringen</translation>
    </message>
    <message>
        <source>&amp;About Wisplet</source>
        <translation>&amp;Über Wisplet</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Opened the settings in %1</source>
        <translation>Die Einstellungen in %1 wurden geöffnet</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Saved the settings to %1</source>
        <translation>Die Einstellungen wurden in %1 gespeichert</translation>
    </message>
</context>
<context>
    <name>EventLog</name>
    <message>
        <source>Events and answers appear here.</source>
        <translation>Ereignisse und Antworten erscheinen hier.</translation>
    </message>
</context>
<context>
    <name>FormPage</name>
    <message>
        <source>Tidy up</source>
        <translation>Aufräumen</translation>
    </message>
    <message>
        <source>Which windows shall I close?</source>
        <translation>Welche Fenster soll ich schließen?</translation>
    </message>
    <message>
        <source>Text box, lines:</source>
        <translation>Textfeld, Zeilen:</translation>
    </message>
    <message>
        <source>except the editor</source>
        <translation>außer dem Editor</translation>
    </message>
    <message>
        <source>You can undo this for a minute.</source>
        <translation>Sie können das eine Minute lang rückgängig machen.</translation>
    </message>
    <message>
        <source>Line above the buttons</source>
        <translation>Linie über den Schaltflächen</translation>
    </message>
    <message>
        <source>&amp;Close;&amp;Not now</source>
        <translation>&amp;Schließen;&amp;Nicht jetzt</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Kritisch</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Exclamation</source>
        <translation>Ausrufezeichen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Custom (IconPicture)</source>
        <translation>Eigenes (IconPicture)</translation>
    </message>
    <message>
        <source>&amp;All but this one
&amp;Only the hidden ones
-The &amp;desktop itself</source>
        <translation>&amp;Alle außer diesem
&amp;Nur die verborgenen
-Den &amp;Schreibtisch selbst</translation>
    </message>
    <message>
        <source>One option a line; a line starting with - is disabled</source>
        <translation>Eine Option je Zeile; eine Zeile, die mit - beginnt, ist gesperrt</translation>
    </message>
    <message>
        <source>Captions separated by ;, at most four; &amp; marks the access key</source>
        <translation>Beschriftungen durch ; getrennt, höchstens vier; &amp; markiert die Zugriffstaste</translation>
    </message>
    <message>
        <source>Modal: the call returns when it closes</source>
        <translation>Modal: der Aufruf kehrt zurück, wenn es sich schließt</translation>
    </message>
    <message>
        <source>Modeless: the call returns at once</source>
        <translation>Nicht modal: der Aufruf kehrt sofort zurück</translation>
    </message>
    <message>
        <source>Sho&amp;w form</source>
        <translation>Formular &amp;zeigen</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Nachricht:</translation>
    </message>
    <message>
        <source>Icon:</source>
        <translation>Symbol:</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Kommentar:</translation>
    </message>
    <message>
        <source>Buttons:</source>
        <translation>Schaltflächen:</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Anzeige:</translation>
    </message>
    <message>
        <source>ShowFormBalloon returned: ButtonPressed %1, OptionPressed %2, TBoxText &quot;%3&quot;</source>
        <translation>ShowFormBalloon kehrte zurück: ButtonPressed %1, OptionPressed %2, TBoxText „%3“</translation>
    </message>
    <message>
        <source>ShowFormBalloon returned at once (modeless); the answer comes as an event</source>
        <translation>ShowFormBalloon kehrte sofort zurück (nicht modal); die Antwort kommt als Ereignis</translation>
    </message>
</context>
<context>
    <name>PictureField</name>
    <message>
        <source>File…</source>
        <translation>Datei…</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Take the picture from a file</source>
        <translation>Das Bild aus einer Datei nehmen</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <source>URL, fetched when entered</source>
        <translation>URL, wird nach der Eingabe geladen</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
    <message>
        <source>“%1” is not a picture this program can read.</source>
        <translation>„%1“ ist kein Bild, das dieses Programm lesen kann.</translation>
    </message>
</context>
<context>
    <name>SettingsEditor</name>
    <message>
        <source>Other (%1)</source>
        <translation>Anderer Wert (%1)</translation>
    </message>
    <message>
        <source>%1, below %2 : 1: hard to read for many users (WCAG AA)</source>
        <translation>%1, unter %2 : 1: für viele schwer zu lesen (WCAG AA)</translation>
    </message>
    <message>
        <source>&amp;Colours and font</source>
        <translation>&amp;Farben und Schrift</translation>
    </message>
    <message>
        <source>&amp;Pictures</source>
        <translation>&amp;Bilder</translation>
    </message>
    <message>
        <source>Beha&amp;viour</source>
        <translation>Ver&amp;halten</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>Border:</source>
        <translation>Rahmen:</translation>
    </message>
    <message>
        <source>Separator line:</source>
        <translation>Trennlinie:</translation>
    </message>
    <message>
        <source>Text box:</source>
        <translation>Textfeld:</translation>
    </message>
    <message>
        <source>Bulb transparent:</source>
        <translation>Glühbirne durchsichtig:</translation>
    </message>
    <message>
        <source>Text contrast:</source>
        <translation>Textkontrast:</translation>
    </message>
    <message>
        <source>Text box contrast:</source>
        <translation>Textfeldkontrast:</translation>
    </message>
    <message>
        <source>Balloon font</source>
        <translation>Sprechblasenschrift</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Button faces:</source>
        <translation>Schaltflächenbilder:</translation>
    </message>
    <message>
        <source>Option bullets:</source>
        <translation>Optionspunkte:</translation>
    </message>
    <message>
        <source>Custom icon:</source>
        <translation>Eigenes Symbol:</translation>
    </message>
    <message>
        <source>Suggest bulb:</source>
        <translation>Vorschlagsglühbirne:</translation>
    </message>
    <message>
        <source>Option cursor:</source>
        <translation>Optionszeiger:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Distance across:</source>
        <translation>Abstand waagrecht:</translation>
    </message>
    <message>
        <source>Distance down:</source>
        <translation>Abstand senkrecht:</translation>
    </message>
    <message>
        <source>Stay where placed</source>
        <translation>Bleiben, wo sie steht</translation>
    </message>
    <message>
        <source>Hide while the character moves</source>
        <translation>Ausblenden, während die Figur sich bewegt</translation>
    </message>
    <message>
        <source>Follow the character</source>
        <translation>Der Figur folgen</translation>
    </message>
    <message>
        <source>Move style:</source>
        <translation>Bewegungsart:</translation>
    </message>
    <message>
        <source>Modal</source>
        <translation>Modal</translation>
    </message>
    <message>
        <source>Wait, the host stays usable</source>
        <translation>Warten, das Programm bleibt bedienbar</translation>
    </message>
    <message>
        <source>Message and input:</source>
        <translation>Nachricht und Eingabe:</translation>
    </message>
    <message>
        <source>The user may drag balloons</source>
        <translation>Der Benutzer darf Sprechblasen ziehen</translation>
    </message>
    <message>
        <source>Dotted frame on the focused button</source>
        <translation>Gepunkteter Rahmen um die Schaltfläche mit dem Fokus</translation>
    </message>
    <message>
        <source>OK;Cancel;Abort;Retry;Ignore;Yes;No, in that order; &amp; marks the access key</source>
        <translation>OK;Abbrechen (Cancel);Abbrechen (Abort);Wiederholen;Ignorieren;Ja;Nein, in dieser Reihenfolge; &amp; markiert die Zugriffstaste</translation>
    </message>
    <message>
        <source>Button captions:</source>
        <translation>Schaltflächenbeschriftungen:</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>The settings could not be saved to “%1” (%2).</source>
        <translation>Die Einstellungen konnten nicht in „%1“ gespeichert werden (%2).</translation>
    </message>
    <message>
        <source>The settings in “%1” could not be opened (%2). Nothing was changed.</source>
        <translation>Die Einstellungen in „%1“ konnten nicht geöffnet werden (%2). Nichts wurde geändert.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>A workbench for the Wisplet balloon control.</source>
        <translation>Eine Werkbank für das Wisplet-Sprechblasen-Steuerelement.</translation>
    </message>
    <message>
        <source>Save the screen to &lt;file&gt; and quit.</source>
        <translation>Den Bildschirm in &lt;file&gt; speichern und beenden.</translation>
    </message>
    <message>
        <source>Show only the character and a &lt;kind&gt; balloon, and save them cropped with --screenshot. Kinds: %1.</source>
        <translation>Nur die Figur und eine Sprechblase der Art &lt;kind&gt; zeigen und beide zugeschnitten mit --screenshot speichern. Arten: %1.</translation>
    </message>
    <message>
        <source>Print the kinds --shoot takes, one a line.</source>
        <translation>Die Arten ausgeben, die --shoot nimmt, eine je Zeile.</translation>
    </message>
    <message>
        <source>--shoot needs --screenshot FILE</source>
        <translation>--shoot braucht --screenshot FILE</translation>
    </message>
    <message>
        <source>no balloon kind %1; the kinds are %2</source>
        <translation>keine Sprechblasenart %1; die Arten sind %2</translation>
    </message>
</context>
</TS>
