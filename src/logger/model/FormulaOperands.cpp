/*
 * Translates channel formulas between the stored tokens of a configuration and the names the
 * editor shows. BuildFormulaOperandLists first sets up paired name and token lists;
 * StoredToDisplayTokens and DisplayToStoredText then use them in opposite directions, so both need
 * lists built from the same configuration and language. SplitStoredFormula and ClassifyStored
 * supply the stored tokens and their kinds. Nothing is kept between calls.
 */
#include "logger/model/FormulaOperands.h"

#include "logger/model/FixedTextField.h"
#include "logger/model/FormulaLanguage.h"
#include "logger/model/FormulaOperators.h"

namespace {

// Characters at which the tokenizer would end an operand. Every character of an infix symbol also
// begins one, and "!" joins a following "=" into "!=".
bool EndsOperand(QChar c)
{
    // Function symbols such as "sin" need no entry: they count only before "(", and a mended name
    // holds no "(".
    return QStringView(u" \r\n(),+-*/=!<>&|^").contains(c);
}

QString MendedName(QString name)
{
    // Replaced one for one, so "Wind (m/s)" becomes "Wind__m_s_". "a+b" and "a-b" both become
    // "a_b", which DisplayName then tells apart.
    for (QChar &c : name)
        if (EndsOperand(c))
            c = u'_';
    return name;
}

// A name that reads as a number would capture the literals the user types ("2", the "1e" of "1e-3").
bool NameTaken(const QString &name, const FormulaOperandLists &lists)
{
    return name.isEmpty() || IsOperator(name, true, true) >= 0 || IsFormulaNumberPart(name) ||
           lists.slChDisplayNames.contains(name) ||
           lists.slConstDisplayNames.contains(name) || lists.slVarDisplayNames.contains(name);
}

// Channel 5 gets "Wind_Ch5" when "Wind" is taken and "_Ch5" when its name field is empty. The loop
// ends because each pass lengthens the name while the lists stay finite.
QString DisplayName(const ChannelDesc_t &ch, int k, bool bGerman, const FormulaOperandLists &lists)
{
    QString name = MendedName(FixedFieldText(bGerman ? ch.uChName_ger : ch.uChName_eng));
    // Appended again while still taken, so that every name leads back to its own channel.
    while (NameTaken(name, lists))
        name += QStringLiteral("_Ch") + QString::number(k);
    return name;
}

template <std::size_t N>
void AddOperandDefs(const std::array<FormulaOperandDef, N> &defs, QStringList &names, QStringList &tokens)
{
    // Both lists grow together in table order, so the position of an entry is also the number in
    // its token.
    for (const FormulaOperandDef &d : defs) {
        names.append(QString::fromLatin1(d.displayName));
        tokens.append(QString::fromLatin1(d.token));
    }
}

enum class StoredKind { Channel, Constant, Variable, Other };

// What a stored token refers to; the index of the channel, constant or variable in *index.
StoredKind ClassifyStored(const QString &sToken, int *index)
{
    // There is no upper limit here: "Ch999" still counts as a channel, even if no such channel is
    // listed.
    if ((*index = StoredTokenIndex(sToken, QLatin1StringView("Ch"))) >= 0)
        return StoredKind::Channel;
    if ((*index = StoredTokenIndex(sToken, QLatin1StringView("CV"))) >= 0 && *index < int(ConstOperandDefs.size()))
        return StoredKind::Constant;
    if ((*index = StoredTokenIndex(sToken, QLatin1StringView("VV"))) >= 0 && *index < int(VarOperandDefs.size()))
        return StoredKind::Variable;
    // Operators and numbers end here, and so does "VV7", which leaves 7 in *index; the index has a
    // meaning only for the other kinds.
    return StoredKind::Other;
}

}  // namespace

FormulaOperandLists BuildFormulaOperandLists(const tChannelDescList &channels, const QString &sLanguage)
{
    FormulaOperandLists lists;
    // Constants and variables go in first so that a channel called "StsH" has to give way, as
    // "StsH_Ch0" for channel 0.
    AddOperandDefs(ConstOperandDefs, lists.slConstDisplayNames, lists.slConstNameList);
    AddOperandDefs(VarOperandDefs, lists.slVarDisplayNames, lists.slVarNameList);
    const bool bGerman = sLanguage == u"DEU";
    for (int k = 0; k < MAX_NUM_CHANNELS; ++k) {
        // Skipping makes list position and channel number differ: with channels 0 and 3 in use,
        // position 1 holds "Ch3".
        if (channels[k].uChType == enChType_NONE)
            continue;
        lists.slChDisplayNames.append(DisplayName(channels[k], k, bGerman, lists));
        lists.slChNameList.append(QStringLiteral("Ch") + QString::number(k));
    }
    return lists;
}

QStringList SplitStoredFormula(const std::array<uint8_t, RPN_FORMULA_MAX_LEN> &uRPN_Formula)
{
    const QString text = FixedFieldText(uRPN_Formula);
    QStringList tokens = text.split(u' ');
    // "Ch1 2 + " splits into four parts, the last one empty. An empty field still gives one part,
    // so there is something to remove.
    tokens.removeLast();  // the part after the last blank
    return tokens;
}

int StoredTokenIndex(const QString &sToken, QLatin1StringView prefix)
{
    // At most nine digits are accepted, so k stays below 1,000,000,000 and fits an int.
    if (!sToken.startsWith(prefix) || sToken.size() == prefix.size() || sToken.size() > prefix.size() + 9)
        return -1;
    int k = 0;
    for (qsizetype i = prefix.size(); i < sToken.size(); ++i) {
        const QChar c = sToken.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        k = k * 10 + (c.unicode() - u'0');
    }
    return k;
}

QStringList StoredToDisplayTokens(const FormulaOperandLists &lists, const QStringList &slStored)
{
    QStringList shown;
    for (const QString &t : slStored) {
        int i = -1;
        switch (ClassifyStored(t, &i)) {
        case StoredKind::Channel: {
            // Rebuilt from the number so that a stored "Ch05" also finds "Ch5".
            const qsizetype pos = lists.slChNameList.indexOf(QStringLiteral("Ch") + QString::number(i));
            shown.append(pos >= 0 ? lists.slChDisplayNames.at(pos) : t);
            break;
        }
        case StoredKind::Constant:
            shown.append(lists.slConstDisplayNames.at(i));
            break;
        case StoredKind::Variable:
            shown.append(lists.slVarDisplayNames.at(i));
            break;
        case StoredKind::Other:
            shown.append(t);
            break;
        }
    }
    return shown;
}

QString DisplayToStoredText(const FormulaOperandLists &lists, const QStringList &slDisplay)
{
    QString text;
    for (const QString &line : slDisplay) {
        // Texts found in no list, such as operators and numbers, are stored unchanged: "Wind" "2"
        // "*" becomes "Ch5 2 * " if Wind is channel 5.
        QString token = line;
        if (const qsizetype v = lists.slVarDisplayNames.indexOf(line); v >= 0)
            token = lists.slVarNameList.at(v);
        else if (const qsizetype c = lists.slConstDisplayNames.indexOf(line); c >= 0)
            token = lists.slConstNameList.at(c);
        else if (const qsizetype k = lists.slChDisplayNames.indexOf(line); k >= 0)
            token = lists.slChNameList.at(k);
        text += token + u' ';
    }
    return text;
}

void GetFormulaPara(const ChannelDesc_t &channel, QStringList &slChannels, QStringList &slConsts,
                    QStringList &slVars, QStringList &slOthers)
{
    slChannels.clear();
    slConsts.clear();
    slVars.clear();
    slOthers.clear();
    for (const QString &t : SplitStoredFormula(channel.uRPN_Formula)) {
        int i = -1;
        switch (ClassifyStored(t, &i)) {
        case StoredKind::Channel:
            slChannels.append(t);
            break;
        case StoredKind::Constant:
            slConsts.append(t);
            break;
        case StoredKind::Variable:
            slVars.append(t);
            break;
        case StoredKind::Other:
            slOthers.append(t);
            break;
        }
    }
}

QString FormulaInfixLine(const QStringList &slTokens)
{
    // Starts empty because RPN_2_Infix leaves it untouched when there are no tokens.
    QString line;
    RPN_2_Infix(slTokens, line);
    return line;
}

QString OperatorInsertText(int k, bool bByDrag)
{
    if (k < 0 || k >= enLastOperatorType)
        return {};
    const OperatorDef &op = Operators[k];
    const QString symbol = QString::fromLatin1(op.symbol);
    if (op.associativity != 'R')
        return symbol;
    switch (op.numArgs) {
    case 3:
        return symbol + QStringLiteral("( , , )");
    case 2:
        return symbol + QStringLiteral("( , )");
    // One operand or none: "sin" and "ts1" get the same brackets.
    default:
        return symbol + (bByDrag ? QStringLiteral("()") : QStringLiteral("( )"));
    }
}
