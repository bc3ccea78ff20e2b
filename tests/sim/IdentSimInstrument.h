#pragma once
#include "sim/SimFrameServer.h"

#include <QByteArray>
#include <QMap>

// A simulated instrument of the maker's protocol as the device search meets it: it answers the
// identification requests (SV, CS, TA1, TA2, TT, DT, TF20, ...) addressed to its own bus ID or to
// 99 with "!" + its ID + the command word + the value + CR, and only at its own baud rate. Presets
// give the instrument kinds of the product data.
class IdentSimInstrument : public SimFrameServer
{
public:
    explicit IdentSimInstrument(int busId = 1);
    ~IdentSimInstrument() override;

    // A sensor whose article number is not in the model table (TA2 identifies it).
    static void presetSensor(IdentSimInstrument &sim);
    // A model of the ultrasonic sensor family (TT does not end the search, DT does).
    static void presetFamilySensor(IdentSimInstrument &sim);
    // The VKR logger of the first hardware variant (CS, then TT).
    static void presetLogger(IdentSimInstrument &sim);
    // The compact weather station (answers TF20 only).
    static void presetCompactStation(IdentSimInstrument &sim);

    // Value answered for a command word; a word without value is not answered.
    void setAnswer(const QByteArray &cmdWord, const QByteArray &value);
    void removeAnswer(const QByteArray &cmdWord);
    int busId() const { return m_busId; }

protected:
    QByteArray answer(const QByteArray &frame) override;

private:
    int m_busId;
    QMap<QByteArray, QByteArray> m_answers;
};
