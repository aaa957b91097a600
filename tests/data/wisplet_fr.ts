<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CommandLineText</name>
    <message>
        <source>no command given (try &apos;wisplet --help&apos;)</source>
        <translation>aucune commande donnée (voir &apos;wisplet --help&apos;)</translation>
    </message>
</context>
</TS>
