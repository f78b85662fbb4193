#include "i18n/TextTable.h"

#include <iterator>
#include <vector>

namespace qk7 {

namespace {

struct BuiltInText {
    TextSlot slot;
    const char* text;
};

// By slot, as the language files have them. Windows-1252 bytes; a literal is split after a
// hex escape that a letter follows.
constexpr BuiltInText BuiltInTexts[] = {
    {TextLanguageName, "Deutsch"},
    {TextMainTitle, "Einstellungen Bedienteil QK7"},
    {TextExitCommand, "Ende F2"},
    {TextLanguageMenu, "Sprache"},
    {TextReadCommand, "Auslesen F4"},
    {TextSendCommand, "Senden F5"},
    {TextCloneCommand, "Duplizieren F6"},
    {TextDisplayTextsCommand, "Displaytexte F7"},
    {TextStandardValuesCommand, "Standardwerte F8"},
    {TextInfoCommand, "Info"},
    {TextIntroduction,
     "Mit diesem Programm werden die Ablaufzeiten des Bedienteils der QK7 "
     "Klappscheibenanlage eingestellt.\n"
     "F\xFCr 16 Stufen kann ein Modusname und mit einer Aufl\xF6sung von 0,1 Sekunden die "
     "Vorlaufzeit, die Schusszeit, die Nachlaufzeit, die Anzahl der Wiederholungen, ein "
     "Endlosbetrieb und ein Modus f\xFCr den Betrieb einer Wendescheibe festgelegt werden. "
     "Mit dem Men\xFCpunkt 'Senden' werden die Daten \xFC"
     "ber die eingestellte Com-Schnittstelle an das Bedienteil \xFC"
     "bergeben und dort dauerhaft gespeichert."},
    {TextNumberHeader, " Nr."},
    {TextNameHeader, "Bezeichnung"},
    {TextPortChoiceTitle, "Com-Nr."},
    {TextLampTitle, "Verbindung"},
    {TextReadyStateNote,
     "Achtung !\n"
     " Der Datenaustausch mit dem Bedienteil ist nur m\xF6glich, wenn sich dieses in der "
     "Bereitschaftsstellung befindet.\n"
     "Um dies sicherzustellen, sollte vor dem Auslesen oder Senden am Bedienteil die "
     "Reset-Taste gedr\xFC"
     "ckt werden!"},
    {TextLegendTitle, "Legende"},
    {TextLegendName, "Bezeichnung = max. 16 Zeichen"},
    {TextLegendLeadTime, " = Vorlaufzeit in Sekunden (0 - 99,9)"},
    {TextLegendShotTime, " = Schusszeit in Sekunden (1,0 - 999,9)"},
    {TextLegendRunOnTime, " = Nachlaufzeit in Sekunden (0 - 9,9)"},
    {TextLegendRepetitions, " = Anzahl Wiederholungen (1 - 10)"},
    {TextLegendSwitchA, "A = Endlosbetrieb"},
    {TextLegendSwitchB, "B = Modus Wendescheibe"},
    {TextLegendUnnamed, "Nummern ohne Bezeichnung sind am Bedienteil nicht anw\xE4hlbar!"},
    {TextLineOneGroup, "Displayzeile 1"},
    {TextLineOneReady, "bei Bereitschaft (10 Zch.)"},
    {TextLineOneFirstStart, "bei 1. Starttastendruck (10 Zch.)"},
    {TextLineOneSecondStart, "bei 2. Starttastendruck (10 Zch.)"},
    {TextLabelsGroup, "Displayzeile 3+4"},
    {TextCycleCounterLabel, "Zyklusz\xE4hler (2 Zch.)"},
    {TextLeadTimeLabel, "Vorlaufzeit (2 Zch.)"},
    {TextShotTimeLabel, "Schusszeit (2 Zch.)"},
    {TextRunOnTimeLabel, "Nachlaufzeit (2 Zch.)"},
    {TextRepetitionsLabel, "Anzahl Wiederholungen (2 Zch.)"},
    {TextCancel, "Abbrechen"},
    {TextHintSwitchA, "Endlosbetrieb"},
    {TextHintSwitchB, "Betrieb an Wendescheibe"},
    {TextError, "Fehler"},
    {TextNotice, "Meldung"},
    {TextOpenFailed, "Fehler beim \xD6"
                     "ffnen der COM-Schnittstelle !"},
    {TextReadFailed, "Fehler beim Auslesen der Daten !"},
    {TextSendFailed, "Fehler beim Senden der Daten !"},
    {TextNothingToSend, "keine Daten zu senden !"},
    {TextSent, "Daten erfolgreich \xFC"
               "bertragen !"},
    {TextNameGap,
     "Nummer %1 wird nicht gesendet: Nummer %2 hat keine Bezeichnung. Dieses Bedienteil \xFC"
     "bernimmt nur Nummern ohne L\xFC"
     "cke."},
    {TextPortAbsent, "(nicht vorhanden)"},
    {TextPortNotPresent, "Die COM-Schnittstelle %1 ist nicht vorhanden."},
    {TextPortNoPermission, "Keine Berechtigung f\xFCr die COM-Schnittstelle %1."},
    {TextPortBusy, "Die COM-Schnittstelle %1 wird von einem anderen Programm benutzt."},
    {TextLineLost, "Die Verbindung \xFC"
                   "ber %1 ist abgebrochen."},
    {TextSendingCutOff,
     "Die letzte \xDC"
     "bertragung zur COM-Schnittstelle %1 wurde abgebrochen. Das Bedienteil kann eine "
     "Mischung aus alten und neuen Einstellungen enthalten."},
    {TextChangesTitle, "Vor dem Senden"},
    {TextChangesIntro, "Das Bedienteil erh\xE4lt diese Werte anders, als die Tabelle sie zeigt:"},
    {TextChangesTyped, "eingegeben"},
    {TextChangesSent, "gesendet"},
    {TextSendAnyway, "Trotzdem senden"},
    {TextCellAllowed, "Erlaubt: %1 bis %2"},
    {TextCellSent, "Gesendet wird: %1"},
    {TextCellNoNumber, "Keine Zahl: das Senden bricht bei dieser Zelle ab."},
    {TextCellNameLength, "Das Bedienteil nimmt h\xF6"
                         "chstens %1 Zeichen."},
    {TextFileMenu, "Datei"},
    {TextOpenCommand, "\xD6"
                      "ffnen ..."},
    {TextSaveCommand, "Speichern"},
    {TextSaveAsCommand, "Speichern unter ..."},
    {TextRecentFilesMenu, "Zuletzt ge\xF6"
                          "ffnet"},
    {TextUndoCommand, "R\xFC"
                      "ckg\xE4ngig"},
    {TextRedoCommand, "Wiederherstellen"},
    {TextFileFilter, "Standardwerte (*.txt);;Alle Dateien (*)"},
    {TextUnsentTitle, "Nicht gesendete \xC4nderungen"},
    {TextUnsentQuestion, "Die Tabelle enth\xE4lt \xC4nderungen, die weder gesendet noch "
                         "gespeichert sind. Sie gehen dabei verloren."},
    {TextDiscardEdits, "Verwerfen"},
    {TextSavingTitle, "Vor dem Speichern"},
    {TextSavingIntro, "Die Datei erh\xE4lt diese Werte anders, als die Tabelle sie zeigt:"},
    {TextSavingStored, "in der Datei"},
    {TextSaveAnyway, "Trotzdem speichern"},
    {TextCannotOpenFile, "Die Datei %1 kann nicht ge\xF6"
                         "ffnet werden: %2"},
    {TextCannotWriteFile, "Die Datei %1 kann nicht geschrieben werden: %2"},
    {TextStatusReading, "Lese aus dem Bedienteil ..."},
    {TextStatusSending, "Sende zum Bedienteil ..."},
    {TextStatusRead, "%1 gelesen"},
    {TextStatusSent, "%1 gesendet"},
    {TextStatusFailed, "%1 fehlgeschlagen: %2"},
    {TextUnitKeptOld, "Das Bedienteil hat nichts davon \xFC"
                      "bernommen."},
    {TextUnitTookPart,
     "Das Bedienteil hat nur einen Teil \xFC"
     "bernommen (%1) und kann eine Mischung aus alten und neuen Einstellungen enthalten."},
    {TextStatusLoaded, "Geladen: %1"},
    {TextStatusBuiltIn, "%1 nicht gefunden: eingebaute Standardwerte geladen"},
    {TextStatusSaved, "Gespeichert: %1"},
    {TextLampConnected, "verbunden"},
    {TextLampBusy, "\xDC"
                   "bertragung l\xE4uft"},
    {TextLampNotConnected, "nicht verbunden"},
    {TextCellPlace, "Nummer %1, Spalte %2"},
    {TextCompareCommand, "Mit Bedienteil vergleichen"},
    {TextVerifyCommand, "Nach dem Senden zur\xFC"
                        "ckpr\xFC"
                        "fen"},
    {TextBackupCommand, "Vor dem Senden sichern"},
    {TextHistoryCommand, "Verlauf ..."},
    {TextCompareTitle, "Vergleich mit dem Bedienteil"},
    {TextCompareIntro, "Das Bedienteil h\xE4lt diese Werte anders, als ein Senden der Tabelle sie "
                       "ihm geben w\xFCrde:"},
    {TextCompareUnit, "im Bedienteil"},
    {TextCompareSame, "Das Bedienteil h\xE4lt, was ein Senden der Tabelle ihm geben w\xFCrde."},
    {TextVerified, "Daten erfolgreich \xFC"
                   "bertragen und zur\xFC"
                   "ckgelesen: das Bedienteil h\xE4lt, was gesendet wurde."},
    {TextVerifyIntro, "Das Bedienteil hat den Empfang best\xE4tigt, h\xE4lt aber diese Werte "
                      "anders, als sie gesendet wurden:"},
    {TextBackupFailed,
     "Es wurde nichts gesendet: der Inhalt des Bedienteils konnte vorher nicht gesichert werden."},
    {TextNotKept, "Nicht im Verlauf gespeichert: %1"},
    {TextUnitHolds, "Im Bedienteil: %1"},
    {TextHistoryTitle, "Verlauf"},
    {TextHistoryTime, "Zeit"},
    {TextHistoryPort, "Schnittstelle"},
    {TextHistoryGeneration, "Protokoll"},
    {TextHistoryTransfer, "Vorgang"},
    {TextHistoryModes, "Modi"},
    {TextHistoryRead, "gelesen"},
    {TextHistorySent, "gesendet"},
    {TextHistoryLoad, "In die Tabelle laden"},
    {TextHistoryClose, "Schlie\xDF"
                       "en"},
    {TextCompareTable, "in der Tabelle"},
    {TextGridName, "Ablaufzeiten der Nummern"},
    {TextProgressName, "Fortschritt der \xDC"
                       "bertragung"},
    {TextInfoPicture, "Klappscheiben auf dem Schie\xDF"
                      "stand"},
    {TextFieldLimit, "h\xF6"
                     "chstens %1 Zeichen"},
    {TextPrintCommand, "Drucken ..."},
    {TextPdfCommand, "Als PDF speichern ..."},
    {TextExportCommand, "CSV exportieren ..."},
    {TextImportCommand, "CSV importieren ..."},
    {TextCopyRowsCommand, "Zeilen kopieren"},
    {TextPasteCommand, "Einf\xFCgen"},
    {TextDecimalSign, ","},
    {TextDateFormat, "dd.MM.yyyy HH:mm"},
    {TextPageTitle, "%1 \x96 Stand %2"},
    {TextHeaderLeadTime, "Vorlauf\xAD"
                         "zeit"},
    {TextHeaderShotTime, "Schuss\xADzeit"},
    {TextHeaderRunOnTime, "Nachlauf\xADzeit"},
    {TextHeaderRepetitions, "Wieder\xAD"
                            "holungen"},
    {TextHeaderEndless, "Endlos\xAD"
                        "betrieb"},
    {TextHeaderTurningTarget, "Wende\xADscheibe"},
    {TextHeaderCycleCounter, "Zyklusz\xE4hler"},
    {TextSwitchOn, "ja"},
    {TextSwitchOff, "nein"},
    {TextSeconds, "%1 s"},
    {TextInSeconds, "%1 (s)"},
    {TextPageDisplayTexts, "Anzeigetexte"},
    {TextPageLineOneReady, "Zeile 1 bei Bereitschaft"},
    {TextPageLineOneFirstStart, "Zeile 1 nach dem 1. Starttastendruck"},
    {TextPageLineOneSecondStart, "Zeile 1 nach dem 2. Starttastendruck"},
    {TextPageLabels, "K\xFCrzel in den Zeilen 3 und 4"},
    {TextCsvFilter, "CSV-Dateien (*.csv);;Alle Dateien (*)"},
    {TextPdfFilter, "PDF-Dateien (*.pdf);;Alle Dateien (*)"},
    {TextStatusExported, "Exportiert: %1"},
    {TextStatusImported, "Importiert: %1"},
    {TextLinesNotImported, "Diese Zeilen von %1 sind nicht lesbar und wurden nicht \xFC"
                           "bernommen: %2"},
    {TextStatusVerified, "%1 gesendet und zur\xFC"
                         "ckgelesen"},
    {TextStatusReadBackDiffers, "%1 gesendet, R\xFC"
                                "cklesen: %2 Werte anders"},
    {TextSendAgain, "Bitte noch einmal senden (F5)."},
    {TextPasteNotTaken, "Diese eingef\xFCgten Zellen wurden nicht \xFC"
                        "bernommen: %1"},
    {TextPasteBeyondEdge, "%1 Zellen reichen \xFC"
                          "ber den Rand der Tabelle hinaus."},
    {TextHistoryBackup, "Sicherung vor dem Senden"},
    {TextHistoryReadBack, "R\xFC"
                          "cklesen nach dem Senden"},
    {TextHistoryComparison, "Vergleich"},
    {TextHistoryFailed, "Senden abgebrochen"},
    {TextCompareEntry, "im Verlauf (%1)"},
    {TextEntryPortMissing,
     "Die Schnittstelle %1 dieses Eintrags ist nicht vorhanden. Mit der gew\xE4hlten Schnittstelle "
     "%2 vergleichen?"},
    {TextNoSaveIntoHistory, "Eintr\xE4ge des Verlaufs werden nicht \xFC"
                            "berschrieben: bitte einen neuen Namen au\xDF"
                            "erhalb des Verlaufs w\xE4hlen."},
    {TextEntryFileChanged,
     "%1 stimmt nicht mehr mit dem Abbild \xFC"
     "berein, das der Verlauf daneben h\xE4lt: die Datei wird als Standardwerte-Datei gelesen."},
    {TextPartLeadAndShotTimes, "die Vor- und Schusszeiten"},
    {TextPartRunOnRepetitionsSwitches, "die Nachlaufzeiten, Wiederholungen und Schalter"},
    {TextPartModeName, "den Namen von Nummer %1"},
    {TextPartLabels, "die Bezeichnungen der Displayzeilen 3+4"},
    {TextPartLineOneText, "Text %1 der Displayzeile 1"},
    {TextPartModeCount, "die Anzahl der Nummern"},
    {TextPartLineOneTexts, "die Texte der Displayzeile 1"},
    {TextPartMode, "Nummer %1"},
    {TextHistoryUnreadable, "Der Verlauf %1 kann nicht gelesen werden: %2"},
    {TextNoSerialPort, "Keine serielle Schnittstelle gefunden."},
    {TextCannotWriteOutput, "Die Standardausgabe kann nicht geschrieben werden."},
    {TextReadsBackAs, "%1: %2 wird als %3 zur\xFC"
                      "ckgelesen"},
    {TextFileLinesChanged,
     "%1 wird nicht gesendet: diese Zeilen ergeben nicht, was sie sagen (--force sendet die Datei, "
     "wie sie gelesen wird)"},
    {TextEntryImageUnreadable,
     "%1 liegt im Verlauf, aber das Abbild des Bedienteils daneben kann nicht gelesen werden: die "
     "Datei wird nicht genommen."},
    {TextValueDiffers, "%1: Datei %2, Bedienteil %3"},
    {TextBytesDiffer, "%1: gesendet %2, Bedienteil %3"},
    {TextSentWithChanges,
     "%1 wird gesendet, und das Bedienteil bekommt diese Werte anders, als sie darin stehen:"},
    {TextNotSentForChanges,
     "%1 wird nicht gesendet: das Bedienteil bek\xE4me diese Werte anders, als sie darin stehen "
     "(--force sendet sie trotzdem):"},
    {TextValueChanges, "%1: Datei %2, Bedienteil bekommt %3"},
    {TextOtherGeneration, "%1 wird nicht gesendet: sie h\xE4lt das Abbild eines Bedienteils mit "
                          "dem Protokoll %2, dieses "
                          "Bedienteil spricht das Protokoll %3."},
    {TextEntryUnreadable, "%1: kann nicht gelesen werden, kein Eintrag"},
    {TextCheckEntry,
     "%1: ein Eintrag des Verlaufs, gesendet als das Abbild des Bedienteils, das er h\xE4lt"},
    {TextCheckLanguageFile, "%1: gelesen als Sprachdatei"},
    {TextCheckValuesFile, "%1: gelesen als Standardwerte-Datei"},
    {TextCheckChanged, "Mit * markierte Zeilen ergeben nicht, was sie sagen."},
    {TextCheckSame, "Jede Zeile ergibt, was sie sagt."},
    {TextBuiltInSettingsUsed, "%1; die eingebauten Einstellungen werden verwendet"},
    {TextCsvLineUnread, "%1:%2: kann nicht gelesen werden, nicht \xFC"
                        "bernommen"},
    {TextCsvMoreUnread, "%1: %2 weitere Zeilen k\xF6nnen nicht gelesen werden, nicht \xFC"
                        "bernommen"},
    {TextCsvNoNumber, "Nummer %1: %2 ist keine Zahl; es wird nichts geschrieben"},
    {TextCsvTakenAs, "Nummer %1: %2 wird als %3 \xFC"
                     "bernommen"},
    {TextFieldOfMode, "Nummer %1 %2"},
    {TextFieldName, "Name"},
    {TextFieldLeadTime, "Vorlaufzeit in Zehntelsekunden"},
    {TextFieldShotTime, "Schusszeit in Zehntelsekunden"},
    {TextFieldRunOnTime, "Nachlaufzeit in Zehntelsekunden"},
    {TextFieldRepetitions, "Wiederholungen"},
    {TextFieldSwitchA, "Schalter A, Endlosbetrieb (0 oder 1)"},
    {TextFieldSwitchB, "Schalter B, Wendescheibe (0 oder 1)"},
    {TextFieldLeadLabel, "Bezeichnung der Vorlaufzeit"},
    {TextFieldShotLabel, "Bezeichnung der Schusszeit"},
    {TextFieldRunOnLabel, "Bezeichnung der Nachlaufzeit"},
    {TextFieldRepetitionsLabel, "Bezeichnung der Wiederholungen"},
    {TextFieldCyclesLabel, "Bezeichnung des Zyklusz\xE4hlers"},
    {TextFieldLineReady, "Displayzeile 1 in Bereitschaft"},
    {TextFieldLineFirstStart, "Displayzeile 1 nach dem ersten Start"},
    {TextFieldLineSecondStart, "Displayzeile 1 nach dem zweiten Start"},
    {TextOneCharacter, "1 Zeichen"},
    {TextCharacters, "%1 Zeichen"},
    {TextOneTrailingBlank, "1 Leerzeichen am Ende"},
    {TextTrailingBlanks, "%1 Leerzeichen am Ende"},
    {TextCheckOverlong, "%1 \xFC"
                        "ber die Zeilengrenze hinaus weggelassen"},
    {TextCheckEscape, "ein Backslash und %1 weggelassen: nur \\\\, \\n und \\r sind Escapes"},
    {TextCheckRemoved, "%1 entfernt"},
    {TextCheckRemark, "Bemerkung %1"},
    {TextCheckEmptyLine, "leere Zeile, \xFC"
                         "bersprungen"},
    {TextCheckNotRead, "nicht gelesen"},
    {TextCheckNoNumber, "%1 ist keine Zahl: 0"},
    {TextCheckAfterNumber, "%1 nach der Zahl wird nicht beachtet"},
    {TextCheckSignedByte, "%1 ist %2 als Byte mit Vorzeichen"},
    {TextCheckSixteenBits, "%1 ist %2 in 16 Bit"},
    {TextCheckBelowLowest, "%1 liegt unter dem kleinsten Wert %2"},
    {TextCheckAboveHighest, "%1 liegt \xFC"
                            "ber dem gr\xF6\xDFten Wert %2"},
    {TextCheckNoLineLeft, "keine Zeile mehr: als leer gelesen"},
    {TextCheckCut, "gek\xFCrzt auf %1, %2 weggelassen"},
    {TextCheckEnd, "Ende"},
    {TextCheckModeWithoutLines, "Nummer %1: keine Zeilen, kein Name, nicht benutzt"},
    {TextCheckNoName, "kein Name: die Nummer wird nicht benutzt"},
    {TextCheckBeyondModes, "nie gezeigt oder gesendet: das Bedienteil hat 16 Nummern"},
    {TextCheckContinues, "setzt Text %1 fort"},
    {TextCheckText, "Text %1 = %2"},
    {TextCheckTextCut, "%1 \xFC"
                       "ber die Textgrenze von %2 hinaus weggelassen"},
    {TextCheckReadOver, "\xFC"
                        "ber die Textgrenze hinaus: \xFC"
                        "berlesen"},
    {TextCheckOnlyModeGroups, "nur %1 Nummerngruppen werden gelesen"},
    {TextCheckOnlyTexts, "nur %1 Texte werden gelesen"},
    {TextFieldFlagByte, "Flag-Byte"},
    {TextFieldNameLineEnd, "Zeilenende des Namens"},
    {TextFieldReservedBytes, "reservierte Bytes"},
    {TextFieldLabelsFiller, "F\xFCllzeichen und Zeilenende der Bezeichnungen"},
    {TextFieldTextLineEnd, "Zeilenende von %1"},
    {TextFieldModeCount, "Anzahl der Nummern"},
    {TextFieldHeaderMarker, "Kennzeichen des Kopfes"},
    {TextFieldHeaderByte, "Kopfbyte %1"},
    {TextEntryUnreadableMark, "nicht lesbar"},
    {TextEntryUnreadableTip, "Die Dateien dieses Eintrags k\xF6nnen nicht gelesen werden; er wird "
                             "weder geladen noch verglichen: %1"},
    {TextNotARegularFile, "keine gew\xF6hnliche Datei"},
    {TextNoStandardValues,
     "%1 enth\xE4lt keine Standardwerte: Zeile %2 gibt %3, aber %4 ist keine Zahl"},
    {TextStandardInput, "die Standardeingabe"},
    {TextUsageNoUtf8, "'%1' ist kein g\xFCltiges UTF-8; Namen bitte in UTF-8 angeben"},
    {TextUsageNoCommand, "es fehlt ein Befehl"},
    {TextUsageOfCommand, "Aufruf: %1"},
    {TextUsageNoSuchPort, "es gibt keinen Anschluss %1; 'qk7ctl ports' listet %2"},
    {TextUsageJsonNeedsFile,
     "mit --json geht das Dokument auf die Standardausgabe; -o braucht eine Datei"},
    {TextUsageUnknownCommand, "unbekannter Befehl '%1'"},
    {TextUsageSeeHelp, "Mehr mit 'qk7ctl --help'."},
    {TextHistoryTrace, "Mitschnitt ..."},
    {TextTraceTitle, "Mitschnitt der Leitung"},
    {TextTraceLies, "Der Mitschnitt liegt in %1"},
    {TextNoTrace, "Von diesem Vorgang ist kein Mitschnitt mehr da: die neuesten 20 werden "
                  "behalten."},
    {TextHelpMenu, "Hilfe"},
    {TextReportCommand, "Fehlerbericht speichern ..."},
    {TextReportContents, "In den Fehlerbericht kommen diese Dateien, sonst nichts:"},
    {TextReportPathsReplaced,
     "* In diesen Dateien steht ein Pfad au\xDF"
     "erhalb der Ordner des Programms als <elsewhere>, der Benutzerordner als <home>."},
    {TextReportFileHeader, "Datei"},
    {TextReportSizeHeader, "Bytes"},
    {TextReportSave, "Speichern ..."},
    {TextZipFilter, "ZIP-Archive (*.zip);;Alle Dateien (*)"},
    {TextStatusReportSaved, "Fehlerbericht gespeichert: %1"},
    {TextPortAdapter, "Adapter: %1."},
    {TextPortHeldBy, "Es ist das Programm %1 (Prozess %2)."},
    {TextProlificClone, "Windows' aktueller Prolific-Treiber verweigert nachgebaute PL2303-Chips; "
                        "meist hilft ein \xE4lterer Treiber."},
    {TextBrlttyTakesPort,
     "Das Programm brltty (f\xFCr Braillezeilen) ist installiert und nimmt solche Adapter oft "
     "gleich nach dem Einstecken an sich; ohne Braillezeile kann es entfernt werden."},
    {TextStoredPortMissing,
     "Die gespeicherte COM-Schnittstelle %1 ist nicht da; bitte eine w\xE4hlen."},
    {TextFindUnitCommand, "Bedienteil suchen ..."},
    {TextFindUnitIntro, "Nur die angehakten Schnittstellen werden gefragt, jede mit einem \"T\"; "
                        "die anderen bekommen kein Byte."},
    {TextFindUnitStart, "Suchen"},
    {TextFindUnitChoose, "W\xE4hlen"},
    {TextFindUnitAnswer, "Antwort"},
    {TextFoundUnit, "Bedienteil, Protokoll %1"},
    {TextNoAnswer, "keine Antwort"},
    {TextOtherAnswer, "antwortet, aber nicht als Bedienteil: %1"},
    {TextUsageBadModes, "--modes %1: erwartet werden Nummern von 1 bis 16, durch Kommas getrennt, "
                        "jede nur einmal, etwa 3,5-7"},
    {TextSendChosenCommand, "Nur ausgew\xE4hlte Nummern senden"},
    {TextNoRowsChosen,
     "Bitte zuerst die Zeilen der Nummern ausw\xE4hlen, die gesendet werden sollen."},
    {TextChosenIntro,
     "Das Senden \xE4ndert im Bedienteil nur diese Werte; alles andere beh\xE4lt es, wie es ist:"},
    {TextChosenAfter, "nach dem Senden"},
    {TextChosenSend, "Senden"},
    {TextChosenAlreadyHeld,
     "Das Bedienteil h\xE4lt die ausgew\xE4hlten Nummern schon so: es wurde nichts gesendet."},
    {TextCompareFileCommand, "Mit Datei vergleichen \x85"},
    {TextCompareFileTitle, "Vergleich mit der Datei"},
    {TextCompareFileIntro, "Ein Senden der Tabelle und ein Senden der Datei g\xE4"
                           "ben dem Bedienteil diese Werte verschieden:"},
    {TextCompareFileColumn, "in der Datei"},
    {TextCompareFileSame, "Ein Senden der Tabelle und ein Senden der Datei g\xE4"
                          "ben dem Bedienteil dasselbe."},
    {TextFilesDiffer, "%1: erste Datei %2, zweite Datei %3"},
    {TextBeyondRange, "%1 (Bedienteil bekommt %2)"},
    {TextUnitOfGeneration, "Bedienteil mit Protokoll %1:"},
    {TextSeriesCommand, "Serie senden ..."},
    {TextSeriesTitle, "Serie senden"},
    {TextSeriesPrompt, "N\xE4"
                       "chstes Bedienteil anschlie\xDF"
                       "en \x97 Return sendet, Escape beendet"},
    {TextSeriesNumber, "Nr."},
    {TextSeriesTime, "Zeit"},
    {TextSeriesPort, "Anschluss"},
    {TextSeriesResult, "Ergebnis"},
    {TextSeriesDone, "gesendet und zur\xFC"
                     "ckgelesen"},
    {TextSeriesKeptOtherwise, "h\xE4lt anders: %1"},
    {TextSeriesFailed, "fehlgeschlagen: %1"},
    {TextSeriesAlreadyHeld, "h\xE4lt diese Einstellungen schon; nichts gesendet"},
    {TextSeriesNothingSent, "nichts gesendet"},
    {TextSeriesRepeat, "Wiederholen"},
    {TextSeriesEnded, "Serie beendet: %1 Bedienteile"},
    {TextSeriesPageTitle, "Serie vom %1"},
    {TextSeriesConsoleRepeat, "Eine Nummer und Return wiederholen dieses Bedienteil."},
    {TextHistorySeries, "Serie"},
    {TextHistorySeriesSummary, "%1 Bedienteile: %2"},
    {TextSeriesCountDone, "%1 gesendet"},
    {TextSeriesCountKeptOtherwise, "%1 h\xE4lt anders"},
    {TextSeriesCountFailed, "%1 fehlgeschlagen"},
    {TextSeriesCountNothingSent, "%1 nichts gesendet"},
    {TextSeriesSendAgain, "Bitte noch einmal senden (Wiederholen)."},
    {TextHistoryShowSeries, "Liste zeigen"},
};

// A slot left out, doubled or out of its place does not compile.
constexpr bool EverySlotInItsPlace() {
    for (int slot = 0; slot < TextCount; ++slot)
        if (BuiltInTexts[slot].slot != slot) return false;
    return true;
}
static_assert(std::size(BuiltInTexts) == TextCount);
static_assert(EverySlotInItsPlace());

void LoadBuiltInTextsFrom(int first, TextTable& texts) {
    for (int slot = first; slot < TextCount; ++slot)
        texts[slot] = BuiltInTexts[slot].text;
}

} // namespace

void LoadBuiltInTexts(TextTable& texts) {
    LoadBuiltInTextsFrom(0, texts);
}

void LoadBuiltInAddedTexts(TextTable& texts) {
    LoadBuiltInTextsFrom(FirstAddedText, texts);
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
