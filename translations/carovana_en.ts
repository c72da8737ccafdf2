<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="it_IT">
<context>
    <name>carovana::Access</name>
    <message>
        <source>Velocità partecipante</source>
        <translation>Speed of participant</translation>
    </message>
    <message>
        <source>Tempo partecipante</source>
        <translation>Time of participant</translation>
    </message>
    <message>
        <source>Tempo in moto, o tempo complessivo di chi va solo a piedi</source>
        <translation>Time on the motorbike, or the whole time of one who only walks</translation>
    </message>
    <message>
        <source>Tratto d0 partecipante</source>
        <translation>Leg d0 of participant</translation>
    </message>
    <message>
        <source>Km a piedi prima di salire in moto</source>
        <translation>Km on foot before getting on the motorbike</translation>
    </message>
    <message>
        <source>Tratto d1 partecipante</source>
        <translation>Leg d1 of participant</translation>
    </message>
    <message>
        <source>Km in moto</source>
        <translation>Km on the motorbike</translation>
    </message>
    <message>
        <source>Tratto d2 partecipante</source>
        <translation>Leg d2 of participant</translation>
    </message>
    <message>
        <source>Km a piedi dopo la moto</source>
        <translation>Km on foot after the motorbike</translation>
    </message>
    <message>
        <source>Velocità manuale partecipante</source>
        <translation>Manual speed of participant</translation>
    </message>
    <message>
        <source>Velocità in km/h, da 1 a 99</source>
        <translation>Speed in km/h, from 1 to 99</translation>
    </message>
    <message>
        <source>(modello)</source>
        <translation>(template)</translation>
    </message>
    <message>
        <source>Termina la modifica delle velocità riga per riga sulla pista</source>
        <translation>Ends editing the speeds row by row on the track</translation>
    </message>
    <message>
        <source>Avvia la modifica delle velocità riga per riga sulla pista</source>
        <translation>Starts editing the speeds row by row on the track</translation>
    </message>
    <message>
        <source>Riquadro della pista</source>
        <translation>Track frame</translation>
    </message>
    <message>
        <source>Pista</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Numero partecipanti</source>
        <translation>Number of participants</translation>
    </message>
    <message>
        <source>Da 2 a 32</source>
        <translation>From 2 to 32</translation>
    </message>
    <message>
        <source>Numero partecipanti scelto</source>
        <translation>Number of participants chosen</translation>
    </message>
    <message>
        <source>Lunghezza percorso in km</source>
        <translation>Path length in km</translation>
    </message>
    <message>
        <source>Da 1 a 50 km</source>
        <translation>From 1 to 50 km</translation>
    </message>
    <message>
        <source>Lunghezza percorso scelta in km</source>
        <translation>Path length chosen in km</translation>
    </message>
    <message>
        <source>Velocità fissa</source>
        <translation>Fixed speed</translation>
    </message>
    <message>
        <source>Tutti i partecipanti alla stessa velocità</source>
        <translation>Every participant at the same speed</translation>
    </message>
    <message>
        <source>Velocità casuali</source>
        <translation>Random speeds</translation>
    </message>
    <message>
        <source>Velocità estratte a caso fino al massimo scelto</source>
        <translation>Speeds drawn at random up to the maximum chosen</translation>
    </message>
    <message>
        <source>Velocità manuali</source>
        <translation>Manual speeds</translation>
    </message>
    <message>
        <source>Velocità scelte riga per riga sulla pista</source>
        <translation>Speeds chosen row by row on the track</translation>
    </message>
    <message>
        <source>Velocità fissa scelta in km/h</source>
        <translation>Fixed speed chosen in km/h</translation>
    </message>
    <message>
        <source>Velocità fissa in km/h</source>
        <translation>Fixed speed in km/h</translation>
    </message>
    <message>
        <source>Da 1 a 99 km/h</source>
        <translation>From 1 to 99 km/h</translation>
    </message>
    <message>
        <source>Velocità massima casuale scelta in km/h</source>
        <translation>Random maximum speed chosen in km/h</translation>
    </message>
    <message>
        <source>Velocità massima casuale in km/h</source>
        <translation>Random maximum speed in km/h</translation>
    </message>
    <message>
        <source>Modifica manuale delle velocità</source>
        <translation>Manual editing of the speeds</translation>
    </message>
    <message>
        <source>Tempo impiegato</source>
        <translation>Elapsed time</translation>
    </message>
    <message>
        <source>Tempo previsto</source>
        <translation>Predicted time</translation>
    </message>
    <message>
        <source>Giunti alla meta</source>
        <translation>Arrived</translation>
    </message>
    <message>
        <source>Arrivati del gruppo in moto, più gli altri, uguale al totale</source>
        <translation>Arrived of the motorbike group, plus the others, equals the total</translation>
    </message>
    <message>
        <source>Durata dell&apos;animazione</source>
        <translation>Length of the animation</translation>
    </message>
    <message>
        <source>Velocità in km/h</source>
        <translation>Speed in km/h</translation>
    </message>
    <message>
        <source>Tratto d0</source>
        <translation>Leg d0</translation>
    </message>
    <message>
        <source>Tratto d1</source>
        <translation>Leg d1</translation>
    </message>
    <message>
        <source>Tratto d2</source>
        <translation>Leg d2</translation>
    </message>
    <message>
        <source>%1 su %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Pronta</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Simulazione in corso</source>
        <translation>Simulation running</translation>
    </message>
    <message>
        <source>Sospesa</source>
        <translation>Suspended</translation>
    </message>
    <message>
        <source>Terminata: tempo impiegato %1, giunti %2</source>
        <translation>Finished: elapsed time %1, arrived %2</translation>
    </message>
    <message>
        <source>Ripristinata</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Tempo impiegato %1, giunti %2</source>
        <translation>Elapsed time %1, arrived %2</translation>
    </message>
    <message>
        <source>Annunci della simulazione</source>
        <translation>Announcements of the simulation</translation>
    </message>
    <message>
        <source>Nessuna simulazione</source>
        <translation>No simulation</translation>
    </message>
    <message>
        <source>Partecipante %1, %2 km/h: </source>
        <translation>Participant %1, %2 km/h: </translation>
    </message>
    <message>
        <source>arrivato alla meta.</source>
        <translation>at the finish.</translation>
    </message>
    <message>
        <source>alla partenza.</source>
        <translation>at the start.</translation>
    </message>
    <message>
        <source>in moto, </source>
        <translation>riding, </translation>
    </message>
    <message>
        <source>a piedi, </source>
        <translation>on foot, </translation>
    </message>
    <message>
        <source>%1 km di %2 (%3 %).</source>
        <translation>%1 km of %2 (%3 %).</translation>
    </message>
    <message>
        <source>Pista di %1 km, %2 partecipanti, %3 arrivati, tempo impiegato %4.</source>
        <translation>Track of %1 km, %2 participants, %3 arrived, elapsed time %4.</translation>
    </message>
</context>
<context>
    <name>carovana::Chart</name>
    <message>
        <source>Numero partecipanti</source>
        <translation>Number of participants</translation>
    </message>
    <message>
        <source>Lunghezza percorso</source>
        <translation>Path length</translation>
    </message>
    <message>
        <source> km</source>
        <translation> km</translation>
    </message>
    <message>
        <source>Velocità, la stessa per tutti,</source>
        <translation>Speed, the same for all,</translation>
    </message>
    <message>
        <source> km/h</source>
        <translation> km/h</translation>
    </message>
    <message>
        <source>Velocità massima delle classi casuali</source>
        <translation>Maximum speed of the random classes</translation>
    </message>
    <message>
        <source>una classe casuale%1</source>
        <translation>one random class%1</translation>
    </message>
    <message>
        <source>%1 classi casuali%2</source>
        <translation>%1 random classes%2</translation>
    </message>
    <message>
        <source>%1 partecipanti a velocità casuali fino a %2 km/h su %3 km</source>
        <translation>%1 participants at random speeds up to %2 km/h over %3 km</translation>
    </message>
    <message>
        <source>varia: Ripetizioni di Random, semi da %1 a %2: %3 con velocità fino a %4 km/h</source>
        <translation>varies: Random repeats, seeds %1 to %2: %3 with speeds up to %4 km/h</translation>
    </message>
    <message>
        <source>varia: %1 da %2 a %3%4</source>
        <translation>varies: %1 from %2 to %3%4</translation>
    </message>
    <message>
        <source>, passo %1</source>
        <translation>, step %1</translation>
    </message>
    <message>
        <source> per valore</source>
        <translation> per value</translation>
    </message>
    <message>
        <source>, velocità fino a %1 km/h</source>
        <translation>, speeds up to %1 km/h</translation>
    </message>
    <message>
        <source>Il punto rosso è fuori dalla fascia: il caso attuale è una classe casuale a sé, non la mediana delle %1 classi di ogni valore</source>
        <translation>The red dot lies outside the band: the current case is one random class of its own, not the median of the %1 classes of each value</translation>
    </message>
    <message>
        <source>Tp, mediana</source>
        <translation>Tp, median</translation>
    </message>
    <message>
        <source>Tp, tempo previsto</source>
        <translation>Tp, predicted time</translation>
    </message>
    <message>
        <source>Tp, dal minimo al massimo</source>
        <translation>Tp, from least to largest</translation>
    </message>
    <message>
        <source>limite inferiore</source>
        <translation>lower bound</translation>
    </message>
    <message>
        <source>il più lento da solo a piedi</source>
        <translation>the slowest alone on foot</translation>
    </message>
    <message>
        <source>tempo impiegato</source>
        <translation>elapsed time</translation>
    </message>
    <message>
        <source>caso attuale</source>
        <translation>current case</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Time</translation>
    </message>
</context>
<context>
    <name>carovana::Command</name>
    <message>
        <source>Convalida</source>
        <translation>Validate</translation>
    </message>
    <message>
        <source>Convalida le velocità scelte</source>
        <translation>Validates the speeds chosen</translation>
    </message>
    <message>
        <source>«Convalida»: fissa le velocità scelte (Invio dove nessun pulsante ha il fuoco)</source>
        <translation>«Validate»: fixes the speeds chosen (Enter where no button has the focus)</translation>
    </message>
    <message>
        <source>Via</source>
        <extracomment>the start of the run, as &quot;go!&quot;; 57 x 25 pixels</extracomment>
        <translation>Go</translation>
    </message>
    <message>
        <source>Avvia la simulazione</source>
        <translation>Starts the simulation</translation>
    </message>
    <message>
        <source>«Via»: avvia la simulazione</source>
        <translation>«Go»: starts the simulation</translation>
    </message>
    <message>
        <source>Sospendi</source>
        <translation>Suspend</translation>
    </message>
    <message>
        <source>Riprendi</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Sospende la simulazione o la riprende</source>
        <translation>Suspends the simulation or resumes it</translation>
    </message>
    <message>
        <source>«Sospendi» e «Riprendi»: sospende la simulazione o la riprende</source>
        <translation>«Suspend» and «Resume»: suspends the simulation or resumes it</translation>
    </message>
    <message>
        <source>Passo</source>
        <extracomment>a step of the suspended run, on to its next event</extracomment>
        <translation>Step</translation>
    </message>
    <message>
        <source>Porta la simulazione sospesa al prossimo evento</source>
        <translation>Takes the suspended simulation on to the next event</translation>
    </message>
    <message>
        <source>«Passo»: la simulazione sospesa va avanti fino al prossimo evento</source>
        <translation>«Step»: the suspended simulation goes on to the next event</translation>
    </message>
    <message>
        <source>Ripristina</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Cancella la pista e i risultati per una nuova prova</source>
        <translation>Clears the track and the results for a new try</translation>
    </message>
    <message>
        <source>«Ripristina»: cancella la pista e i risultati per una nuova prova</source>
        <translation>«Reset»: clears the track and the results for a new try</translation>
    </message>
    <message>
        <source>Diagramma</source>
        <translation>Diagram</translation>
    </message>
    <message>
        <source>Apre il diagramma spazio-tempo</source>
        <translation>Opens the space-time diagram</translation>
    </message>
    <message>
        <source>«Diagramma»: apre il diagramma spazio-tempo</source>
        <translation>«Diagram»: opens the space-time diagram</translation>
    </message>
    <message>
        <source>Esperimenti</source>
        <translation>Experiments</translation>
    </message>
    <message>
        <source>Apre gli esperimenti sul caso attuale</source>
        <translation>Opens the experiments on the current case</translation>
    </message>
    <message>
        <source>«Esperimenti»: apre gli esperimenti sul caso attuale</source>
        <translation>«Experiments»: opens the experiments on the current case</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Chiude il programma</source>
        <translation>Ends the program</translation>
    </message>
    <message>
        <source>«Esci»: chiude il programma</source>
        <translation>«Quit»: ends the program</translation>
    </message>
    <message>
        <source>avanti</source>
        <translation>forward</translation>
    </message>
    <message>
        <source>il prossimo passo avanti: «Convalida», «Via» o «Passo», quello che si può usare; a viaggio finito, «Evento successivo»</source>
        <translation>the next step forward: «Validate», «Go» or «Step», whichever can be used; once the trip has ended, «Next event»</translation>
    </message>
    <message>
        <source>Evento precedente</source>
        <translation>Previous event</translation>
    </message>
    <message>
        <source>Mostra il viaggio all&apos;evento precedente</source>
        <translation>Shows the trip at the previous event</translation>
    </message>
    <message>
        <source>«Evento precedente»: riporta il viaggio all&apos;evento precedente, dove si può spostare (sospeso o finito)</source>
        <translation>«Previous event»: takes the trip back to the previous event, where it can be moved (suspended or finished)</translation>
    </message>
    <message>
        <source>Evento successivo</source>
        <translation>Next event</translation>
    </message>
    <message>
        <source>Mostra il viaggio all&apos;evento successivo; Pagina giù solo a viaggio finito</source>
        <translation>Shows the trip at the next event; Page Down only once the trip has ended</translation>
    </message>
    <message>
        <source>«Evento successivo»: porta il viaggio all&apos;evento successivo</source>
        <translation>«Next event»: takes the trip on to the next event</translation>
    </message>
    <message>
        <source>più veloce</source>
        <translation>faster</translation>
    </message>
    <message>
        <source>Quanto dura la simulazione sullo schermo</source>
        <translation>How long the simulation lasts on the screen</translation>
    </message>
    <message>
        <source>«Durata» più breve: la simulazione più veloce</source>
        <translation>a shorter «Length»: the simulation faster</translation>
    </message>
    <message>
        <source>più lenta</source>
        <translation>slower</translation>
    </message>
    <message>
        <source>«Durata» più lunga: la simulazione più lenta</source>
        <translation>a longer «Length»: the simulation slower</translation>
    </message>
    <message>
        <source>Guida</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Apre la guida al problema e al programma</source>
        <translation>Opens the guide to the puzzle and the program</translation>
    </message>
    <message>
        <source>apre questa guida («?»)</source>
        <translation>opens this guide («?»)</translation>
    </message>
    <message>
        <source>Chiudi diagramma</source>
        <translation>Close diagram</translation>
    </message>
    <message>
        <source>chiude la finestra del diagramma</source>
        <translation>closes the diagram&apos;s window</translation>
    </message>
    <message>
        <source>Cursore</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Momento del viaggio</source>
        <translation>Moment of the trip</translation>
    </message>
    <message>
        <source>Trascinare per rivedere il viaggio in ogni suo momento</source>
        <translation>Drag to see the trip again at any of its moments</translation>
    </message>
</context>
<context>
    <name>carovana::Diagram</name>
    <message>
        <source>salita in moto dei partecipanti</source>
        <translation>pick-up of participants</translation>
    </message>
    <message>
        <source>salita in moto del partecipante</source>
        <translation>pick-up of participant</translation>
    </message>
    <message>
        <source>discesa dalla moto dei partecipanti</source>
        <translation>drop-off of participants</translation>
    </message>
    <message>
        <source>discesa dalla moto del partecipante</source>
        <translation>drop-off of participant</translation>
    </message>
    <message>
        <source>arrivo dei partecipanti</source>
        <translation>arrival of participants</translation>
    </message>
    <message>
        <source>arrivo del partecipante</source>
        <translation>arrival of participant</translation>
    </message>
    <message>
        <source>la moto torna indietro per i partecipanti</source>
        <translation>the motorbike turns back for participants</translation>
    </message>
    <message>
        <source>la moto torna indietro per il partecipante</source>
        <translation>the motorbike turns back for participant</translation>
    </message>
    <message>
        <source>%1 partecipanti</source>
        <translation>%1 participants</translation>
    </message>
    <message>
        <source>su %1 km</source>
        <translation>over %1 km</translation>
    </message>
    <message>
        <source>%1 a %2 km/h %3</source>
        <translation>%1 at %2 km/h %3</translation>
    </message>
    <message>
        <source>%1 %2: %3 km/h</source>
        <translation>%1 %2: %3 km/h</translation>
    </message>
    <message>
        <source>%1 %2: da %3 a %4 km/h, %5 velocità diverse</source>
        <translation>%1 %2: from %3 to %4 km/h, %5 different speeds</translation>
    </message>
    <message>
        <source>Premere «Convalida» per vedere il piano</source>
        <translation>Press «Validate» to see the plan</translation>
    </message>
    <message>
        <source>Tempo previsto: %1    Limite inferiore: %2    Il più lento a piedi da solo: %3    Risparmio con la moto: %4</source>
        <translation>Predicted time: %1    Lower bound: %2    The slowest alone on foot: %3    Saved by the motorbike: %4</translation>
    </message>
    <message>
        <source>Il tempo previsto è uguale al limite inferiore, quindi nessun piano può fare meglio: questo è il migliore</source>
        <translation>The predicted time equals the lower bound, so no plan can do better: this one is the best</translation>
    </message>
    <message>
        <source>Il tempo previsto supera il limite inferiore di meno di un secondo</source>
        <translation>The predicted time exceeds the lower bound by less than a second</translation>
    </message>
    <message>
        <source>Il tempo previsto supera il limite inferiore di %1</source>
        <translation>The predicted time exceeds the lower bound by %1</translation>
    </message>
    <message>
        <source>Colori: il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano al giallo; la moto è magenta.</source>
        <translation>Colours: the motorbike group runs from cyan to red by speed, the others from cyan to yellow; the motorbike is magenta.</translation>
    </message>
    <message>
        <source>nessun evento in questo momento</source>
        <translation>no event at this moment</translation>
    </message>
    <message>
        <source>piano previsto</source>
        <extracomment>the plan, the shuttle&apos;s schedule worked out before the run (not a floor nor a piano)</extracomment>
        <translation>planned</translation>
    </message>
    <message>
        <source>corsa simulata</source>
        <translation>simulated run</translation>
    </message>
    <message>
        <source>a piedi</source>
        <translation>on foot</translation>
    </message>
    <message>
        <source>in moto</source>
        <translation>riding</translation>
    </message>
    <message>
        <source>la moto</source>
        <translation>the motorbike</translation>
    </message>
    <message>
        <source>salita in moto</source>
        <translation>pick-up</translation>
    </message>
    <message>
        <source>discesa dalla moto</source>
        <translation>drop-off</translation>
    </message>
    <message>
        <source>arrivo</source>
        <translation>arrival</translation>
    </message>
    <message>
        <source>traguardo</source>
        <translation>finish</translation>
    </message>
    <message>
        <source>tempo previsto</source>
        <translation>predicted time</translation>
    </message>
    <message>
        <source>momento mostrato</source>
        <translation>moment shown</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Distanza (km)</source>
        <translation>Distance (km)</translation>
    </message>
    <message>
        <source>Tp %1</source>
        <translation>Tp %1</translation>
    </message>
    <message>
        <source>Traguardo</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Tp</source>
        <translation>Tp</translation>
    </message>
</context>
<context>
    <name>carovana::DiagramWindow</name>
    <message>
        <source>Carovana - Diagramma spazio-tempo</source>
        <translation>Carovana - Space-time diagram</translation>
    </message>
    <message>
        <source>Salva...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Salva il diagramma in un file SVG, PNG o PDF</source>
        <translation>Saves the diagram in an SVG, PNG or PDF file</translation>
    </message>
    <message>
        <source>Diagramma spazio-tempo</source>
        <translation>Space-time diagram</translation>
    </message>
    <message>
        <source>Momento mostrato</source>
        <translation>Moment shown</translation>
    </message>
    <message>
        <source>Momento mostrato: %1 di %2 — %3</source>
        <translation>Moment shown: %1 of %2 — %3</translation>
    </message>
    <message>
        <source>Diagramma spazio-tempo. </source>
        <translation>Space-time diagram. </translation>
    </message>
    <message>
        <source> Al cursore, </source>
        <translation> At the cursor, </translation>
    </message>
    <message>
        <source>SVG (*.svg)</source>
        <translation>SVG (*.svg)</translation>
    </message>
    <message>
        <source>Salva il diagramma</source>
        <translation>Save the diagram</translation>
    </message>
    <message>
        <source>diagramma.svg</source>
        <translation>diagram.svg</translation>
    </message>
    <message>
        <source>SVG (*.svg);;PNG (*.png);;PDF (*.pdf)</source>
        <translation>SVG (*.svg);;PNG (*.png);;PDF (*.pdf)</translation>
    </message>
    <message>
        <source>il nome deve finire con .svg, .png o .pdf</source>
        <translation>the name must end in .svg, .png or .pdf</translation>
    </message>
    <message>
        <source>il disegno non si è potuto preparare</source>
        <translation>the picture could not be prepared</translation>
    </message>
    <message>
        <source>Il diagramma non è stato salvato in «%1»: %2. Se c&apos;era già un file con quel nome, è rimasto com&apos;era.</source>
        <translation>The diagram was not saved in «%1»: %2. A file that was already there with that name is left as it was.</translation>
    </message>
</context>
<context>
    <name>carovana::Experiments</name>
    <message>
        <source>Grafico dell&apos;esperimento</source>
        <translation>The experiment&apos;s chart</translation>
    </message>
    <message>
        <source>Tp da %1 con %2 = %3 a %4 con %2 = %5</source>
        <translation>Tp from %1 at %2 = %3 to %4 at %2 = %5</translation>
    </message>
    <message>
        <source>Numero partecipanti</source>
        <translation>Number of participants</translation>
    </message>
    <message>
        <source>Lunghezza percorso</source>
        <translation>Path length</translation>
    </message>
    <message>
        <source>Lunghezza percorso (km)</source>
        <translation>Path length (km)</translation>
    </message>
    <message>
        <source>Velocità</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Velocità (km/h)</source>
        <translation>Speed (km/h)</translation>
    </message>
    <message>
        <source>Ripetizioni di Random</source>
        <translation>Random repeats</translation>
    </message>
    <message>
        <source>Seme delle velocità casuali</source>
        <translation>Seed of the random speeds</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>CSV per foglio di calcolo (;) (*.csv)</source>
        <translation>CSV for a spreadsheet (;) (*.csv)</translation>
    </message>
    <message>
        <source>SVG (*.svg);;PNG (*.png);;PDF (*.pdf)</source>
        <translation>SVG (*.svg);;PNG (*.png);;PDF (*.pdf)</translation>
    </message>
    <message>
        <source>il sistema non concede altri thread</source>
        <translation>the system grants no more threads</translation>
    </message>
    <message>
        <source>la memoria non basta</source>
        <translation>there is not enough memory</translation>
    </message>
    <message>
        <source>si è verificato un errore inatteso</source>
        <translation>an unexpected error happened</translation>
    </message>
    <message>
        <source>Carovana - Esperimenti</source>
        <translation>Carovana - Experiments</translation>
    </message>
    <message>
        <source>Che cosa varia</source>
        <translation>What varies</translation>
    </message>
    <message>
        <source>Dal valore</source>
        <translation>From the value</translation>
    </message>
    <message>
        <source>Al valore</source>
        <translation>To the value</translation>
    </message>
    <message>
        <source>Con il passo</source>
        <translation>With the step</translation>
    </message>
    <message>
        <source>Ripetizioni per valore, con velocità casuali</source>
        <translation>Repeats per value, with random speeds</translation>
    </message>
    <message>
        <source>Corse complete</source>
        <translation>Whole runs</translation>
    </message>
    <message>
        <source>Simula anche ogni corsa e ne disegna il tempo impiegato</source>
        <translation>Also simulates every run and draws its elapsed time</translation>
    </message>
    <message>
        <source>Calcola</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Calcola l&apos;esperimento per il caso della finestra principale</source>
        <translation>Computes the experiment for the main window&apos;s case</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Interrompe il calcolo</source>
        <translation>Stops the computation</translation>
    </message>
    <message>
        <source>Salva...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Salva la tabella in CSV o il grafico in SVG, PNG o PDF</source>
        <translation>Saves the table as CSV or the chart as SVG, PNG or PDF</translation>
    </message>
    <message>
        <source>Casi calcolati</source>
        <translation>Cases computed</translation>
    </message>
    <message>
        <source>Stato dell&apos;esperimento</source>
        <translation>The experiment&apos;s state</translation>
    </message>
    <message>
        <source>Varia</source>
        <translation>Vary</translation>
    </message>
    <message>
        <source>da</source>
        <translation>from</translation>
    </message>
    <message>
        <source>passo</source>
        <translation>step</translation>
    </message>
    <message>
        <source>ripetizioni</source>
        <translation>repeats</translation>
    </message>
    <message>
        <source>Calcolo di %1 casi</source>
        <translation>Computing %1 cases</translation>
    </message>
    <message>
        <source>%1 casi</source>
        <translation>%1 cases</translation>
    </message>
    <message>
        <source>Annullato dopo %1 di %2 casi</source>
        <translation>Cancelled after %1 of %2 cases</translation>
    </message>
    <message>
        <source>Non riuscito dopo %1 di %2 casi</source>
        <translation>Failed after %1 of %2 cases</translation>
    </message>
    <message>
        <source>Salva l&apos;esperimento</source>
        <translation>Save the experiment</translation>
    </message>
    <message>
        <source>esperimento.csv</source>
        <translation>experiment.csv</translation>
    </message>
    <message>
        <source>il grafico non si è potuto preparare</source>
        <translation>the chart could not be prepared</translation>
    </message>
    <message>
        <source>il nome deve finire con .csv, .svg, .png o .pdf</source>
        <translation>the name must end in .csv, .svg, .png or .pdf</translation>
    </message>
    <message>
        <source>Il calcolo dell&apos;esperimento si è fermato dopo %1 di %2 casi: %3.</source>
        <translation>The experiment&apos;s computation stopped after %1 of %2 cases: %3.</translation>
    </message>
    <message>
        <source> I casi calcolati restano nel grafico.</source>
        <translation> The cases computed stay in the chart.</translation>
    </message>
    <message>
        <source>L&apos;esperimento non è stato salvato in «%1»: %2. Se c&apos;era già un file con quel nome, è rimasto com&apos;era.</source>
        <translation>The experiment was not saved in «%1»: %2. A file that was already there with that name is left as it was.</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
</context>
<context>
    <name>carovana::FailedWrite</name>
    <message>
        <source>operazione non permessa</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>il file o la cartella non esiste</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>chiamata di sistema interrotta</source>
        <translation>interrupted system call</translation>
    </message>
    <message>
        <source>errore di lettura o scrittura sul disco</source>
        <translation>input/output error on the disk</translation>
    </message>
    <message>
        <source>dispositivo o indirizzo inesistente</source>
        <translation>no such device or address</translation>
    </message>
    <message>
        <source>descrittore di file non valido</source>
        <translation>bad file descriptor</translation>
    </message>
    <message>
        <source>risorsa momentaneamente non disponibile</source>
        <translation>resource temporarily unavailable</translation>
    </message>
    <message>
        <source>memoria esaurita</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>dispositivo o risorsa occupati</source>
        <translation>device or resource busy</translation>
    </message>
    <message>
        <source>il file esiste già</source>
        <translation>the file exists already</translation>
    </message>
    <message>
        <source>collegamento fra dischi diversi non ammesso</source>
        <translation>link across different disks not allowed</translation>
    </message>
    <message>
        <source>dispositivo inesistente</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>una parte del percorso non è una cartella</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>è una cartella</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>argomento non valido</source>
        <translation>invalid argument</translation>
    </message>
    <message>
        <source>troppi file aperti nel sistema</source>
        <translation>too many files open in the system</translation>
    </message>
    <message>
        <source>troppi file aperti dal programma</source>
        <translation>too many files open by the program</translation>
    </message>
    <message>
        <source>file di programma in uso</source>
        <translation>program file busy</translation>
    </message>
    <message>
        <source>il file supera la dimensione massima consentita</source>
        <translation>the file is over the largest size allowed</translation>
    </message>
    <message>
        <source>il disco è pieno</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>il disco si può solo leggere</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>troppi collegamenti</source>
        <translation>too many links</translation>
    </message>
    <message>
        <source>canale chiuso dall&apos;altra parte</source>
        <translation>pipe closed at the other end</translation>
    </message>
    <message>
        <source>nome del file troppo lungo</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>nessun blocco disponibile</source>
        <translation>no locks available</translation>
    </message>
    <message>
        <source>funzione non disponibile</source>
        <translation>function not available</translation>
    </message>
    <message>
        <source>cartella non vuota</source>
        <translation>folder not empty</translation>
    </message>
    <message>
        <source>troppi livelli di collegamenti simbolici</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>valore troppo grande per il tipo di dato</source>
        <translation>value too large for its data type</translation>
    </message>
    <message>
        <source>operazione non supportata</source>
        <translation>operation not supported</translation>
    </message>
    <message>
        <source>tempo di attesa scaduto</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>riferimento scaduto a un file di rete</source>
        <translation>stale reference to a network file</translation>
    </message>
    <message>
        <source>il disco va riparato</source>
        <translation>the disk needs repairing</translation>
    </message>
    <message>
        <source>lo spazio concesso sul disco è esaurito</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>nessun supporto nell&apos;unità</source>
        <translation>no medium in the drive</translation>
    </message>
    <message>
        <source>operazione annullata</source>
        <translation>operation cancelled</translation>
    </message>
    <message>
        <source>errore di lettura o scrittura remoto</source>
        <translation>remote input/output error</translation>
    </message>
    <message>
        <source>errore del sistema numero %1</source>
        <translation>system error number %1</translation>
    </message>
    <message>
        <source>manca il nome del file</source>
        <translation>the file name is missing</translation>
    </message>
    <message>
        <source>il nome indica una cartella, non un file</source>
        <translation>the name is a folder, not a file</translation>
    </message>
    <message>
        <source>non è un file normale</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>non è un file normale ma un canale aperto dal programma</source>
        <translation>it is not a regular file but a channel the program has open</translation>
    </message>
    <message>
        <source>il file non si può scrivere</source>
        <translation>the file cannot be written</translation>
    </message>
    <message>
        <source>la sua cartella non esiste</source>
        <translation>its folder does not exist</translation>
    </message>
    <message>
        <source>la sua cartella è la tabella dei processi in /proc</source>
        <translation>its folder is the process table in /proc</translation>
    </message>
    <message>
        <source>la sua cartella è stata eliminata durante la scrittura</source>
        <translation>its folder was removed during the write</translation>
    </message>
    <message>
        <source>la scrittura non è riuscita</source>
        <translation>the write failed</translation>
    </message>
</context>
<context>
    <name>carovana::Guide</name>
    <message>
        <source>alla stessa velocità di %1 km/h</source>
        <translation>all at the same speed of %1 km/h</translation>
    </message>
    <message>
        <source>alle velocità %1 km/h</source>
        <translation>at the speeds %1 km/h</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Il problema&lt;/h2&gt;&lt;p&gt;Un gruppo di camminatori, da 2 a 32, deve percorrere un sentiero lungo da 1 a 50 km; ognuno cammina alla sua velocità, da 1 a 99 km/h. C&apos;è una sola moto: va a 100 km/h e porta un passeggero alla volta. Come usarla perché il viaggio duri il meno possibile? Il viaggio finisce quando arriva l&apos;ultimo.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;The puzzle&lt;/h2&gt;&lt;p&gt;A group of walkers, from 2 to 32, must cover a path from 1 to 50 km long; each walks at his own speed, from 1 to 99 km/h. There is one motorbike only: it goes at 100 km/h and carries one passenger at a time. How should it be used so that the trip takes as little time as possible? The trip ends when the last one arrives.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Il piano&lt;/h2&gt;&lt;p&gt;La moto parte con il più lento (il partecipante 1), lo lascia più avanti, torna indietro vuota incontro al secondo più lento, che intanto ha camminato, lo porta avanti, e così via; l&apos;ultimo del gruppo lo porta fino al traguardo. Ognuno del gruppo cammina un tratto &lt;b&gt;d0&lt;/b&gt; fino a dove lo prende la moto, va in moto per &lt;b&gt;d1&lt;/b&gt; e cammina &lt;b&gt;d2&lt;/b&gt; fino al traguardo. I punti sono scelti in modo che tutti quelli del gruppo arrivino nello stesso istante, il &lt;b&gt;tempo previsto&lt;/b&gt; Tp: se uno arrivasse prima, gli si potrebbe togliere un po&apos; di moto per darla a chi arriva dopo.&lt;/p&gt;&lt;p&gt;In moto vanno i più lenti, perché è per loro che la moto conta di più: un&apos;ora di moto fa guadagnare molta più strada a chi cammina a 5 km/h che a chi cammina a 40 km/h. Il gruppo cresce dal più lento in su, e si ferma quando il primo escluso, camminando da solo, arriverebbe non più tardi del gruppo: caricare anche lui allungherebbe il viaggio di tutti. Gli altri camminano tutto il percorso.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;The plan&lt;/h2&gt;&lt;p&gt;The motorbike sets off with the slowest (participant 1), drops him further on, rides back empty to meet the second slowest, who has been walking meanwhile, takes him ahead, and so on; the last of the group it takes all the way to the finish. Each one of the group walks a leg &lt;b&gt;d0&lt;/b&gt; to where the motorbike picks him up, rides for &lt;b&gt;d1&lt;/b&gt; and walks &lt;b&gt;d2&lt;/b&gt; to the finish. The points are chosen so that everybody in the group arrives at the same moment, the &lt;b&gt;predicted time&lt;/b&gt; Tp: if one arrived earlier, some of his riding could be taken from him and given to one who arrives later.&lt;/p&gt;&lt;p&gt;The slowest are the ones who ride, because the motorbike matters most to them: an hour of riding gains far more ground for one who walks at 5 km/h than for one who walks at 40 km/h. The group grows from the slowest up, and stops when the first one left out, walking alone, would arrive no later than the group: taking him on as well would make the trip longer for everybody. The others walk the whole path.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Leggere la pista&lt;/h2&gt;&lt;p&gt;La pista ha una riga per partecipante: la partenza è a sinistra, il traguardo è la linea bianca verticale a destra. Dopo la </source>
        <translation>&lt;h2&gt;Reading the track&lt;/h2&gt;&lt;p&gt;The track has one row per participant: the start is on the left, the finish is the white vertical line on the right. After </translation>
    </message>
    <message>
        <source> le righe vanno dal più lento, in alto, al più veloce. Il numero a sinistra di ogni riga (la colonna «Vi») è la sua velocità in km/h.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Prima della </source>
        <translation> the rows run from the slowest, at the top, to the fastest. The number on the left of each row (the column «Vi») is its speed in km/h.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Before </translation>
    </message>
    <message>
        <source>&lt;/b&gt; ogni riga ha alla partenza un segno bianco: le velocità non sono ancora fissate. Il segno torna bianco quando si cambia il modo delle velocità («Fissa», «Random», «Manuale»); dopo </source>
        <translation>&lt;/b&gt; each row has a white marker at the start: the speeds are not fixed yet. The marker turns white again when the way the speeds are set changes («Fixed», «Random», «Manual»); after </translation>
    </message>
    <message>
        <source> resta nel colore dell&apos;ultima prova fino alla </source>
        <translation> it keeps the colour of the last try until the next </translation>
    </message>
    <message>
        <source> seguente.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Dopo la </source>
        <translation>.&lt;/p&gt;&lt;p&gt;&lt;b&gt;After </translation>
    </message>
    <message>
        <source>&lt;/b&gt; ogni segno prende il colore della sua velocità, su una scala che va dal ciano (0 km/h) al rosso (il più veloce): con velocità tutte uguali, tutti i segni sono rossi.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Al </source>
        <translation>&lt;/b&gt; each marker takes the colour of its speed, on a scale from cyan (0 km/h) to red (the fastest): with all speeds alike, every marker is red.&lt;/p&gt;&lt;p&gt;&lt;b&gt;At </translation>
    </message>
    <message>
        <source>&lt;/b&gt; i colori cambiano: il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano al giallo; le scritte delle righe del gruppo (velocità, tempo e tratti) diventano rosse. Sulla pista la moto è verde: parte con il partecipante 1, e il segno di chi è in moto è per metà verde (la moto, a sinistra) e per metà nel suo colore (il passeggero).&lt;/p&gt;&lt;p&gt;&lt;b&gt;Durante la simulazione&lt;/b&gt; ogni segno avanza verso destra e lascia dietro di sé una scia: gialla per chi è in moto, blu per chi del gruppo va a piedi, grigia per chi è fuori dal gruppo. Alla discesa dalla moto il passeggero riprende il suo colore, e la moto, tutta verde, compare sulla riga del prossimo del gruppo e torna indietro verso sinistra, senza lasciare scia, fino al punto in cui lo incontra. Così la riga di ognuno del gruppo si legge da sinistra: blu per d0 a piedi, giallo per d1 in moto, blu per d2 a piedi (il primo non ha il tratto d0, l&apos;ultimo non ha d2).&lt;/p&gt;&lt;p&gt;&lt;b&gt;All&apos;arrivo&lt;/b&gt; ogni segno si ferma appena oltre il traguardo. La simulazione finisce quando arriva il gruppo della moto, tutto insieme; chi è fuori dal gruppo arriva prima, o al più tardi nello stesso momento.&lt;/p&gt;</source>
        <translation>&lt;/b&gt; the colours change: the motorbike group runs from cyan to red by speed, the others from cyan to yellow; the texts of the group&apos;s rows (speed, time and legs) turn red. On the track the motorbike is green: it sets off with participant 1, and the marker of one who rides is half green (the motorbike, on the left) and half his own colour (the passenger).&lt;/p&gt;&lt;p&gt;&lt;b&gt;During the simulation&lt;/b&gt; each marker moves to the right and leaves a trail behind it: yellow for one who rides, blue for one of the group on foot, grey for one outside the group. At the drop-off the passenger takes his own colour again, and the motorbike, all green, shows on the row of the next one of the group and rides back to the left, leaving no trail, to the point where it meets him. So the row of each one of the group reads from the left: blue for d0 on foot, yellow for d1 riding, blue for d2 on foot (the first has no leg d0, the last no d2).&lt;/p&gt;&lt;p&gt;&lt;b&gt;On arrival&lt;/b&gt; each marker stops just past the finish. The simulation ends when the motorbike group arrives, all together; those outside the group arrive earlier, or at the same moment at the latest.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Leggere i risultati&lt;/h2&gt;&lt;p&gt;A destra di ogni riga:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;«Tempo in moto o tempo complessivo»&lt;/b&gt;: per chi è nel gruppo della moto (scritte rosse, come «Tempo in moto») il tempo passato in moto, che cresce mentre ci sta sopra; per gli altri (scritte nere) il tempo complessivo del loro viaggio, scritto quando arrivano al traguardo.&lt;/li&gt;&lt;li&gt;&lt;b&gt;d0, d1, d2&lt;/b&gt;: i tre tratti del piano in km, scritti al </source>
        <translation>&lt;h2&gt;Reading the results&lt;/h2&gt;&lt;p&gt;On the right of each row:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;«Time riding or total time»&lt;/b&gt;: for one in the motorbike group (red texts, as «Time riding») the time spent riding, which grows while he is on it; for the others (black texts) the whole time of their trip, written when they reach the finish.&lt;/li&gt;&lt;li&gt;&lt;b&gt;d0, d1, d2&lt;/b&gt;: the three legs of the plan in km, written at </translation>
    </message>
    <message>
        <source>: d0 a piedi fino alla salita in moto, d1 in moto, d2 a piedi dalla discesa dalla moto al traguardo. Sommati danno la lunghezza del percorso; chi è fuori dal gruppo ha 0, 0 e tutto il percorso in d2.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Nel riquadro «Esito», «Tempo impiegato» è il tempo trascorso nella simulazione e «Tempo previsto» è Tp, calcolato al </source>
        <translation>: d0 on foot to the pick-up, d1 riding, d2 on foot from the drop-off to the finish. Added up they give the length of the path; one outside the group has 0, 0 and the whole path in d2.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;In the frame «Outcome», «Elapsed time» is the time gone by in the simulation and «Predicted time» is Tp, worked out at </translation>
    </message>
    <message>
        <source>. «Giunti alla meta» si legge &lt;i&gt;a&lt;/i&gt;/&lt;i&gt;b&lt;/i&gt; + &lt;i&gt;c&lt;/i&gt;/&lt;i&gt;d&lt;/i&gt; = &lt;i&gt;e&lt;/i&gt;/&lt;i&gt;f&lt;/i&gt;: &lt;i&gt;a&lt;/i&gt; è il numero degli arrivati del gruppo della moto e &lt;i&gt;b&lt;/i&gt; quanti ne fanno parte; &lt;i&gt;c&lt;/i&gt; gli arrivati degli altri e &lt;i&gt;d&lt;/i&gt; quanti sono; &lt;i&gt;e&lt;/i&gt; gli arrivati in tutto e &lt;i&gt;f&lt;/i&gt; tutti i partecipanti. Per esempio 3/5 + 2/27 = 5/32: del gruppo di 5 ne sono arrivati 3, degli altri 27 ne sono arrivati 2, in tutto 5 su 32.&lt;/p&gt;&lt;p&gt;«Lunghezza percorso (Km)» è la lunghezza in chilometri. In «Manuale» il pulsante accanto mostra che cosa fa un clic, non lo stato: «On» accende la modifica delle velocità riga per riga sulla pista, «Off» la spegne; dopo «Off» si può premere </source>
        <translation>. «Arrived» reads &lt;i&gt;a&lt;/i&gt;/&lt;i&gt;b&lt;/i&gt; + &lt;i&gt;c&lt;/i&gt;/&lt;i&gt;d&lt;/i&gt; = &lt;i&gt;e&lt;/i&gt;/&lt;i&gt;f&lt;/i&gt;: &lt;i&gt;a&lt;/i&gt; is the number arrived of the motorbike group and &lt;i&gt;b&lt;/i&gt; how many belong to it; &lt;i&gt;c&lt;/i&gt; the others arrived and &lt;i&gt;d&lt;/i&gt; how many they are; &lt;i&gt;e&lt;/i&gt; the arrived in all and &lt;i&gt;f&lt;/i&gt; all the participants. For example 3/5 + 2/27 = 5/32: of the group of 5, 3 have arrived, of the other 27, 2 have arrived, 5 of 32 in all.&lt;/p&gt;&lt;p&gt;«Path length (km)» is the length in kilometres. In «Manual» the button beside it shows what a click does, not the state: «On» turns on editing the speeds row by row on the track, «Off» turns it off; after «Off» you can press </translation>
    </message>
    <message>
        <source>&lt;h2&gt;Il tempo previsto Tp&lt;/h2&gt;&lt;p&gt;Con L la lunghezza in km, K il numero dei partecipanti del gruppo e v&lt;sub&gt;1&lt;/sub&gt; ≤ … ≤ v&lt;sub&gt;K&lt;/sub&gt; le loro velocità:&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Tp = (L / 100) × (S + K − 1) / (S − K + 1), &amp;nbsp; dove &amp;nbsp; S = (100 + v&lt;sub&gt;1&lt;/sub&gt;) / (100 − v&lt;sub&gt;1&lt;/sub&gt;) + … + (100 + v&lt;sub&gt;K&lt;/sub&gt;) / (100 − v&lt;sub&gt;K&lt;/sub&gt;)&lt;/p&gt;</source>
        <translation>&lt;h2&gt;The predicted time Tp&lt;/h2&gt;&lt;p&gt;With L the length in km, K the number of participants in the group and v&lt;sub&gt;1&lt;/sub&gt; ≤ … ≤ v&lt;sub&gt;K&lt;/sub&gt; their speeds:&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Tp = (L / 100) × (S + K − 1) / (S − K + 1), &amp;nbsp; where &amp;nbsp; S = (100 + v&lt;sub&gt;1&lt;/sub&gt;) / (100 − v&lt;sub&gt;1&lt;/sub&gt;) + … + (100 + v&lt;sub&gt;K&lt;/sub&gt;) / (100 − v&lt;sub&gt;K&lt;/sub&gt;)&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Le velocità casuali si estraggono alla </source>
        <translation>&lt;p&gt;The random speeds are drawn at </translation>
    </message>
    <message>
        <source>: dopo, questa guida mostra i numeri del caso.&lt;/p&gt;</source>
        <translation>: after it, this guide shows the case&apos;s numbers.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt;: %2 partecipanti su L = %3 km, %4.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt;: %2 participants over L = %3 km, %4.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Il caso convalidato</source>
        <translation>The validated case</translation>
    </message>
    <message>
        <source>Il caso scelto, non ancora convalidato</source>
        <translation>The case chosen, not validated yet</translation>
    </message>
    <message>
        <source>&lt;p&gt;Il gruppo della moto: i K = %1 più lenti (%2)</source>
        <translation>&lt;p&gt;The motorbike group: the K = %1 slowest (%2)</translation>
    </message>
    <message>
        <source>; gli altri %1 vanno a piedi.&lt;/p&gt;</source>
        <translation>; the other %1 walk.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>; tutti vanno in moto a turno.&lt;/p&gt;</source>
        <translation>; everybody rides in turn.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;S = %1 e Tp = (%2 / 100) × (%1 + %3) / (%1 − %4) = %5 h = &lt;b&gt;%6&lt;/b&gt;, il «Tempo previsto».&lt;/p&gt;</source>
        <translation>&lt;p&gt;S = %1 and Tp = (%2 / 100) × (%1 + %3) / (%1 − %4) = %5 h = &lt;b&gt;%6&lt;/b&gt;, the «Predicted time».&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Il più lento, da solo a piedi, ci metterebbe %1: la moto fa risparmiare %2.&lt;/p&gt;</source>
        <translation>&lt;p&gt;The slowest, alone on foot, would take %1: the motorbike saves %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Il limite inferiore&lt;/h2&gt;&lt;p&gt;Un limite che nessun piano con una moto può battere si ricava dalle sole velocità, senza guardare il piano. Chi cammina a v km/h e deve arrivare entro T ore deve stare in moto almeno (L − v T) / (100 − v) ore, quando questa quantità è positiva; e in T ore la moto può andare avanti per al massimo (T + L / 100) / 2 ore, perché il resto del tempo deve tornare indietro a prendere il prossimo. Il limite inferiore è il più piccolo T per cui la moto basta a tutti quelli che ne hanno bisogno.&lt;/p&gt;&lt;p&gt;Se il piano arriva proprio a quel limite, è il migliore possibile: nessun piano può scendere sotto il limite, e questo lo tocca.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;The lower bound&lt;/h2&gt;&lt;p&gt;A bound that no plan with one motorbike can beat follows from the speeds alone, without looking at the plan. One who walks at v km/h and must arrive within T hours must ride for at least (L − v T) / (100 − v) hours, when that quantity is positive; and in T hours the motorbike can go forward for (T + L / 100) / 2 hours at most, because the rest of the time it must ride back to fetch the next one. The lower bound is the least T for which the motorbike is enough for all who need it.&lt;/p&gt;&lt;p&gt;If the plan reaches that very bound, it is the best possible: no plan can go below the bound, and this one touches it.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Nel caso mostrato il limite inferiore è %1 h = &lt;b&gt;%2&lt;/b&gt; e Tp = %3 h: %4&lt;/p&gt;</source>
        <translation>&lt;p&gt;In the case shown the lower bound is %1 h = &lt;b&gt;%2&lt;/b&gt; and Tp = %3 h: %4&lt;/p&gt;</translation>
    </message>
    <message>
        <source>il piano tocca il limite, quindi nessun piano può fare meglio.</source>
        <translation>the plan touches the bound, so no plan can do better.</translation>
    </message>
    <message>
        <source>la differenza è %1 h.</source>
        <translation>the difference is %1 h.</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Leggere il diagramma&lt;/h2&gt;&lt;p&gt;</source>
        <translation>&lt;h2&gt;Reading the diagram&lt;/h2&gt;&lt;p&gt;</translation>
    </message>
    <message>
        <source> apre il diagramma spazio-tempo: il tempo in orizzontale, la distanza in verticale, così che la pendenza di una linea è una velocità (ripida in moto, più piatta a piedi). Dopo la </source>
        <translation> opens the space-time diagram: time across, distance up, so that the slope of a line is a speed (steep riding, flatter on foot). After </translation>
    </message>
    <message>
        <source> mostra il «piano previsto», tratteggiato; durante la simulazione le linee piene della «corsa simulata» crescono sopra il piano fino al cursore blu del «momento mostrato». Una linea sottile è un tratto «a piedi», una spessa un tratto «in moto»; «la moto» va a zigzag: avanti con un passeggero, indietro vuota. Un anello segna la «salita in moto», un quadrato la «discesa dalla moto», un punto l&apos;«arrivo»; la linea in alto è il «traguardo», e il «tempo previsto» Tp è segnato sull&apos;asse del tempo.&lt;/p&gt;&lt;p&gt;Colori: il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano al giallo; la moto è magenta. Il cursore è di un blu che nessun partecipante ha.&lt;/p&gt;&lt;p&gt;Con la simulazione sospesa o finita, il cursore sotto l&apos;asse e i pulsanti </source>
        <translation> it shows the «planned» lines, dashed; during the simulation the solid lines of the «simulated run» grow over the plan up to the blue cursor of the «moment shown». A thin line is a leg «on foot», a thick one a leg «riding»; «the motorbike» zigzags: forward with a passenger, back empty. A ring marks the «pick-up», a square the «drop-off», a dot the «arrival»; the line at the top is the «finish», and the «predicted time» Tp is marked on the time axis.&lt;/p&gt;&lt;p&gt;Colours: the motorbike group runs from cyan to red by speed, the others from cyan to yellow; the motorbike is magenta. The cursor is a blue that no participant has.&lt;/p&gt;&lt;p&gt;With the simulation suspended or finished, the cursor under the axis and the buttons </translation>
    </message>
    <message>
        <source> ed </source>
        <translation> and </translation>
    </message>
    <message>
        <source> riportano la pista e il diagramma a ogni momento del viaggio; la riga «Momento mostrato» dice che cosa succede in quel momento.&lt;/p&gt;</source>
        <translation> take the track and the diagram to any moment of the trip; the line «Moment shown» says what happens at that moment.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;I tasti&lt;/h2&gt;&lt;p&gt;Un tasto non fa nulla dove il suo pulsante non si può usare. Tab passa da un controllo all&apos;altro; Spazio e Invio (il tasto Enter, anche quello del tastierino numerico) premono il pulsante che ha il fuoco.&lt;/p&gt;&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;4&quot;&gt;&lt;tr&gt;&lt;th align=&quot;left&quot;&gt;Tasti&lt;/th&gt;&lt;th align=&quot;left&quot;&gt;Azione&lt;/th&gt;&lt;/tr&gt;</source>
        <translation>&lt;h2&gt;The keys&lt;/h2&gt;&lt;p&gt;A key does nothing where its button cannot be used. Tab goes from one control to the next; Space and Return (the Enter key too, also the keypad&apos;s) press the button that has the focus.&lt;/p&gt;&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;4&quot;&gt;&lt;tr&gt;&lt;th align=&quot;left&quot;&gt;Keys&lt;/th&gt;&lt;th align=&quot;left&quot;&gt;Action&lt;/th&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>&lt;/table&gt;&lt;p&gt;In questa finestra Esc e Ctrl+W la chiudono.&lt;/p&gt;</source>
        <translation>&lt;/table&gt;&lt;p&gt;In this window Esc and Ctrl+W close it.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Carovana: guida&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Carovana: guide&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Versione e licenza&lt;/h2&gt;&lt;p&gt;Carovana %1. È software libero: si può ridistribuire e modificare secondo la GNU General Public License, versione 3 o successiva (%2).&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Version and licence&lt;/h2&gt;&lt;p&gt;Carovana %1. It is free software: you can redistribute it and modify it under the GNU General Public License, version 3 or later (%2).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Carovana - Guida</source>
        <translation>Carovana - Guide</translation>
    </message>
    <message>
        <source>Guida</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Scorrimento verticale della guida</source>
        <translation>The guide&apos;s vertical scroll bar</translation>
    </message>
    <message>
        <source>Scorrimento orizzontale della guida</source>
        <translation>The guide&apos;s horizontal scroll bar</translation>
    </message>
    <message>
        <source>Scorre il testo della guida</source>
        <translation>Scrolls the guide&apos;s text</translation>
    </message>
    <message>
        <source>Lingua:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Lingua</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Vale dal prossimo avvio del programma.</source>
        <translation>Takes effect at the next start of the program.</translation>
    </message>
</context>
<context>
    <name>carovana::Keys</name>
    <message>
        <source> o </source>
        <translation> or </translation>
    </message>
    <message>
        <source>Invio</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Pagina giù</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>Pagina su</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>punto</source>
        <translation>full stop</translation>
    </message>
</context>
<context>
    <name>carovana::MainWindow</name>
    <message>
        <source>Carovana - Almanacco</source>
        <translation>Carovana - Almanac</translation>
    </message>
    <message>
        <source>Vi</source>
        <extracomment>the column of the participants&apos; speeds (Velocità i)</extracomment>
        <translation>Vi</translation>
    </message>
    <message>
        <source>Tempo in moto</source>
        <extracomment>first line of the column head over each rider&apos;s time on the motorbike; 57 x 25 pixels</extracomment>
        <translation>Time riding</translation>
    </message>
    <message>
        <source>o tempo complessivo</source>
        <extracomment>second line: or the walker&apos;s whole time; 57 x 25 pixels</extracomment>
        <translation>or total time</translation>
    </message>
    <message>
        <source>Dati generali</source>
        <translation>General data</translation>
    </message>
    <message>
        <source>Numero partecipanti</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>Lunghezza percorso (Km)</source>
        <translation>Path length (km)</translation>
    </message>
    <message>
        <source>Definizione velocità dei partecipanti</source>
        <translation>Participants&apos; speeds</translation>
    </message>
    <message>
        <source>Fissa</source>
        <extracomment>the speed mode: every participant at one speed</extracomment>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>Random</source>
        <extracomment>the speed mode: random speeds</extracomment>
        <translation>Random</translation>
    </message>
    <message>
        <source>Manuale</source>
        <extracomment>the speed mode: each speed set by hand</extracomment>
        <translation>Manual</translation>
    </message>
    <message>
        <source>On</source>
        <extracomment>the switch that turns on editing each row&apos;s speed; 25 x 17 pixels</extracomment>
        <translation>On</translation>
    </message>
    <message>
        <source>Esito</source>
        <extracomment>the frame of the outcome: the times and the arrivals</extracomment>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Tempo impiegato</source>
        <extracomment>the elapsed time; 89 x 17 pixels</extracomment>
        <translation>Elapsed time</translation>
    </message>
    <message>
        <source>Tempo previsto</source>
        <extracomment>the predicted time; 89 x 17 pixels</extracomment>
        <translation>Predicted time</translation>
    </message>
    <message>
        <source>Giunti alla meta</source>
        <extracomment>how many have arrived; 89 x 17 pixels</extracomment>
        <translation>Arrived</translation>
    </message>
    <message>
        <source>Comandi</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Animazione</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Durata</source>
        <extracomment>how long the animation lasts on the screen; 41 x 17 pixels</extracomment>
        <translation>Length</translation>
    </message>
    <message>
        <source>Ci sono già %1 simulazioni sospese in attesa: %2 non può avviarne un&apos;altra.</source>
        <translation>There are already %1 suspended simulations waiting: %2 cannot start another one.</translation>
    </message>
    <message>
        <source>Premere %1 per chiudere il programma, poi avviarlo di nuovo.</source>
        <translation>Press %1 to end the program, then start it again.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Massima velocità</source>
        <translation>Full speed</translation>
    </message>
</context>
</TS>
