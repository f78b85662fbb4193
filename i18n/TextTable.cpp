#include "i18n/TextTable.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace qk7 {

namespace {

// Windows-1252 bytes; a literal is split after a hex escape that a letter follows.
constexpr const char* BuiltInTexts[] = {
    "Deutsch",
    "Einstellungen Bedienteil QK7",
    "Ende F2",
    "Sprache",
    "Auslesen F4",
    "Senden F5",
    "Duplizieren F6",
    "Displaytexte F7",
    "Standardwerte F8",
    "Info",
    "Mit diesem Programm werden die Ablaufzeiten des Bedienteils der QK7 "
    "Klappscheibenanlage eingestellt.\n"
    "F\xFCr 16 Stufen kann ein Modusname und mit einer Aufl\xF6sung von 0,1 Sekunden die "
    "Vorlaufzeit, die Schusszeit, die Nachlaufzeit, die Anzahl der Wiederholungen, ein "
    "Endlosbetrieb und ein Modus f\xFCr den Betrieb einer Wendescheibe festgelegt werden. "
    "Mit dem Men\xFCpunkt 'Senden' werden die Daten \xFC"
    "ber die eingestellte Com-Schnittstelle an das Bedienteil \xFC"
    "bergeben und dort dauerhaft gespeichert.",
    " Nr.",
    "Bezeichnung",
    "Com-Nr.",
    "Verbindung",
    "Achtung !\n"
    " Der Datenaustausch mit dem Bedienteil ist nur m\xF6glich, wenn sich dieses in der "
    "Bereitschaftsstellung befindet.\n"
    "Um dies sicherzustellen, sollte vor dem Auslesen oder Senden am Bedienteil die "
    "Reset-Taste gedr\xFC"
    "ckt werden!",
    "Legende",
    "Bezeichnung = max. 16 Zeichen",
    " = Vorlaufzeit in Sekunden (0 - 99,9)",
    " = Schusszeit in Sekunden (1,0 - 999,9)",
    " = Nachlaufzeit in Sekunden (0 - 9,9)",
    " = Anzahl Wiederholungen (1 - 10)",
    "A = Endlosbetrieb",
    "B = Modus Wendescheibe",
    "Nummern ohne Bezeichnung sind am Bedienteil nicht anw\xE4hlbar!",
    "Displayzeile 1",
    "bei Bereitschaft (10 Zch.)",
    "bei 1. Starttastendruck (10 Zch.)",
    "bei 2. Starttastendruck (10 Zch.)",
    "Displayzeile 3+4",
    "Zyklusz\xE4hler (2 Zch.)",
    "Vorlaufzeit (2 Zch.)",
    "Schusszeit (2 Zch.)",
    "Nachlaufzeit (2 Zch.)",
    "Anzahl Wiederholungen (2 Zch.)",
    "Abbrechen",
    "Endlosbetrieb",
    "Betrieb an Wendescheibe",
    "Fehler",
    "Meldung",
    "Fehler beim \xD6"
    "ffnen der COM-Schnittstelle !",
    "Fehler beim Auslesen der Daten !",
    "Fehler beim Senden der Daten !",
    "keine Daten zu senden !",
    "Daten erfolgreich \xFC"
    "bertragen !",
    "Nummer %1 wird nicht gesendet: Nummer %2 hat keine Bezeichnung. Dieses Bedienteil \xFC"
    "bernimmt nur Nummern ohne L\xFC"
    "cke.",
    "(nicht vorhanden)",
    "Die COM-Schnittstelle %1 ist nicht vorhanden.",
    "Keine Berechtigung f\xFCr die COM-Schnittstelle %1.",
    "Die COM-Schnittstelle %1 wird von einem anderen Programm benutzt.",
    "Die Verbindung \xFC"
    "ber %1 ist abgebrochen.",
    "Die letzte \xDC"
    "bertragung zur COM-Schnittstelle %1 wurde abgebrochen. Das Bedienteil kann eine "
    "Mischung aus alten und neuen Einstellungen enthalten.",
    "Vor dem Senden",
    "Das Bedienteil erh\xE4lt diese Werte anders, als die Tabelle sie zeigt:",
    "eingegeben",
    "gesendet",
    "Trotzdem senden",
    "Erlaubt: %1 bis %2",
    "Gesendet wird: %1",
    "Keine Zahl: das Senden bricht bei dieser Zelle ab.",
    "Das Bedienteil nimmt h\xF6"
    "chstens %1 Zeichen.",
    "Datei",
    "\xD6" "ffnen ...",
    "Speichern",
    "Speichern unter ...",
    "Zuletzt ge\xF6" "ffnet",
    "R\xFC" "ckg\xE4ngig",
    "Wiederherstellen",
    "Standardwerte (*.txt);;Alle Dateien (*)",
    "Nicht gesendete \xC4nderungen",
    "Die Tabelle enth\xE4lt \xC4nderungen, die weder gesendet noch gespeichert sind. Sie gehen dabei verloren.",
    "Verwerfen",
    "Vor dem Speichern",
    "Die Datei erh\xE4lt diese Werte anders, als die Tabelle sie zeigt:",
    "in der Datei",
    "Trotzdem speichern",
    "Die Datei %1 kann nicht ge\xF6" "ffnet werden: %2",
    "Die Datei %1 kann nicht geschrieben werden: %2",
    "Lese aus dem Bedienteil ...",
    "Sende zum Bedienteil ...",
    "%1 gelesen",
    "%1 gesendet",
    "%1 fehlgeschlagen: %2",
    "Das Bedienteil hat nichts davon \xFC" "bernommen.",
    "Das Bedienteil hat nur einen Teil \xFC" "bernommen (%1) und kann eine Mischung aus alten und neuen Einstellungen enthalten.",
    "Geladen: %1",
    "%1 nicht gefunden: eingebaute Standardwerte geladen",
    "Gespeichert: %1",
    "verbunden",
    "\xDC" "bertragung l\xE4uft",
    "nicht verbunden",
    "Nummer %1, Spalte %2",
    "Mit Bedienteil vergleichen",
    "Nach dem Senden zur\xFC" "ckpr\xFC" "fen",
    "Vor dem Senden sichern",
    "Verlauf ...",
    "Vergleich mit dem Bedienteil",
    "Das Bedienteil h\xE4lt diese Werte anders, als ein Senden der Tabelle sie ihm geben w\xFCrde:",
    "im Bedienteil",
    "Das Bedienteil h\xE4lt, was ein Senden der Tabelle ihm geben w\xFCrde.",
    "Daten erfolgreich \xFC" "bertragen und zur\xFC" "ckgelesen: das Bedienteil h\xE4lt, was gesendet wurde.",
    "Das Bedienteil hat den Empfang best\xE4tigt, h\xE4lt aber diese Werte anders, als sie gesendet wurden:",
    "Es wurde nichts gesendet: der Inhalt des Bedienteils konnte vorher nicht gesichert werden.",
    "Nicht im Verlauf gespeichert: %1",
    "Im Bedienteil: %1",
    "Verlauf",
    "Zeit",
    "Schnittstelle",
    "Protokoll",
    "Vorgang",
    "Modi",
    "gelesen",
    "gesendet",
    "In die Tabelle laden",
    "Schlie\xDF" "en",
    "in der Tabelle",
    "Ablaufzeiten der Nummern",
    "Fortschritt der \xDC" "bertragung",
    "Klappscheiben auf dem Schie\xDF" "stand",
    "h\xF6" "chstens %1 Zeichen",
    "Drucken ...",
    "Als PDF speichern ...",
    "CSV exportieren ...",
    "CSV importieren ...",
    "Zeilen kopieren",
    "Einf\xFCgen",
    ",",
    "dd.MM.yyyy HH:mm",
    "%1 \x96 Stand %2",
    "Vorlauf\xAD" "zeit",
    "Schuss\xADzeit",
    "Nachlauf\xADzeit",
    "Wieder\xAD" "holungen",
    "Endlos\xAD" "betrieb",
    "Wende\xADscheibe",
    "Zyklusz\xE4hler",
    "ja",
    "nein",
    "%1 s",
    "%1 (s)",
    "Anzeigetexte",
    "Zeile 1 bei Bereitschaft",
    "Zeile 1 nach dem 1. Starttastendruck",
    "Zeile 1 nach dem 2. Starttastendruck",
    "K\xFCrzel in den Zeilen 3 und 4",
    "CSV-Dateien (*.csv);;Alle Dateien (*)",
    "PDF-Dateien (*.pdf);;Alle Dateien (*)",
    "Exportiert: %1",
    "Importiert: %1",
    "Diese Zeilen von %1 sind nicht lesbar und wurden nicht \xFC"
    "bernommen: %2",
    "%1 gesendet und zur\xFC"
    "ckgelesen",
    "%1 gesendet, R\xFC"
    "cklesen: %2 Werte anders",
    "Bitte noch einmal senden (F5).",
    "Diese eingef\xFCgten Zellen wurden nicht \xFC"
    "bernommen: %1",
    "%1 Zellen reichen \xFC"
    "ber den Rand der Tabelle hinaus.",
    "Sicherung vor dem Senden",
    "R\xFC"
    "cklesen nach dem Senden",
    "Vergleich",
    "Senden abgebrochen",
    "im Verlauf (%1)",
    "Die Schnittstelle %1 dieses Eintrags ist nicht vorhanden. Mit der gew\xE4hlten Schnittstelle "
    "%2 vergleichen?",
    "Eintr\xE4ge des Verlaufs werden nicht \xFC"
    "berschrieben: bitte einen neuen Namen au\xDF"
    "erhalb des Verlaufs w\xE4hlen.",
    "%1 stimmt nicht mehr mit dem Abbild \xFC"
    "berein, das der Verlauf daneben h\xE4lt: die Datei wird als Standardwerte-Datei gelesen.",
    "die Vor- und Schusszeiten",
    "die Nachlaufzeiten, Wiederholungen und Schalter",
    "den Namen von Nummer %1",
    "die Bezeichnungen der Displayzeilen 3+4",
    "Text %1 der Displayzeile 1",
    "die Anzahl der Nummern",
    "die Texte der Displayzeile 1",
    "Nummer %1",
    "Der Verlauf %1 kann nicht gelesen werden: %2",
    "nicht lesbar",
    "Die Dateien dieses Eintrags k\xF6nnen nicht gelesen werden; er wird weder geladen noch "
    "verglichen: %1",
};
static_assert(std::size(BuiltInTexts) == TextCount);

} // namespace

void LoadBuiltInTexts(TextTable& texts) {
    std::copy(std::begin(BuiltInTexts), std::end(BuiltInTexts), texts.begin());
}

void LoadBuiltInAddedTexts(TextTable& texts) {
    std::copy(std::begin(BuiltInTexts) + FirstAddedText, std::end(BuiltInTexts),
              texts.begin() + FirstAddedText);
}

// One pass, so that a word holding a mark stays as it is.
std::string FillIn(const std::string& text, std::initializer_list<std::string> words) {
    const std::vector<std::string> list(words);
    std::string filled;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t word = at + 1 < text.size() && text[at] == '%'
                                     ? static_cast<std::size_t>(text[at + 1] - '1')
                                     : list.size();
        if (word < list.size()) {
            filled += list[word];
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

char DecimalSign(const TextTable& texts) {
    return texts[TextDecimalSign] == "," ? ',' : '.';
}

} // namespace qk7
