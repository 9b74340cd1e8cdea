/*
 * Serves a fixed table of GS1 application identifiers and their titles by row number, and converts
 * between a stored code and a row with a multiplier entry. FindCode maps "3103" to the "310n" row
 * with entry 4, and CodeWithMultiplier turns that row and entry back into "3103". Only rows whose
 * code ends in n take a multiplier; every other row matches and rebuilds its own code unchanged.
 */
#include "data/Gs1AiTable.h"

#include <array>

namespace morvak {

namespace {

// Title shared by the ten rows 7030 to 7039.
constexpr char kApproval[] = "带 3 位 ISO 国家/地区代码的处理器的审批号";
// Title shared by the nine rows 91 to 99.
constexpr char kInternal[] = "公司内部信息";

// The std::array is sized by kRowCount: a longer list does not compile, and unfilled rows would
// hold null pointers, so the count and the list must change together. List order decides which row
// FindCode returns when two rows could match.
constexpr std::array<Gs1AiTable::Row, Gs1AiTable::kRowCount> kRows = {{
    {"00", "SSCC-18 Serial Shipping Container Code"},
    {"01", "Global Trade Item Number (GTIN)"},
    {"02", "物流单元中所含货物的项目代码 (GTIN)"},
    {"10", "批号"},
    {"11", "生成日期(YYMMDD)"},
    {"12", "付款截止日期(YYMMDD)"},
    {"13", "包装日期(YYMMDD)"},
    {"15", "保质期(YYMMDD)"},
    {"17", "到期日期(安全)(YYMMDD)"},
    {"20", "产品变体"},
    {"21", "序列号"},
    {"22", "消费品变体"},
    {"23", "批号(过渡使用)"},
    {"240", "附加产品标识"},
    {"241", "客户部件号"},
    {"242", "定制产品变体号"},
    {"243", "包装组件号"},
    {"250", "二级序列号"},
    {"251", "源实体参考代码"},
    {"253", "全球文件类型标识符 (GDTI)"},
    {"254", "GLN 扩展组件"},
    {"255", "全球优惠券号码 (GCN)"},
    {"30", "可变数量"},
    {"310n", "净重(千克)"},
    {"311n", "长度或第一尺寸(米)"},
    {"312n", "宽度、直径或第二尺寸(米)"},
    {"313n", "深度、厚度、高度或第三尺寸(米)"},
    {"314n", "面积(平方米)"},
    {"315n", "净容积(升)"},
    {"316n", "净体积(立方米)"},
    {"320n", "净重(磅)"},
    {"321n", "长度或第一尺寸(英寸)"},
    {"322n", "长度或第一尺寸(英尺)"},
    {"323n", "长度或第一尺寸(码)"},
    {"324n", "宽度、直径或第二尺寸(英寸)"},
    {"325n", "宽度、直径或第二尺寸(英尺)"},
    {"326n", "宽度、直径或第二尺寸(码)"},
    {"327n", "深度、厚度、高度或第三尺寸(英寸)"},
    {"328n", "深度、厚度、高度或第三尺寸(英尺)"},
    {"329n", "深度、厚度、高度或第三尺寸(码)"},
    {"330n", "物流毛重(千克)"},
    {"331n", "物流长度或第一尺寸(米)"},
    {"332n", "物流宽度、直径或第二尺寸(米)"},
    {"333n", "物流深度、厚度、高度或第三尺寸(米)"},
    {"334n", "物流面积(平方米)"},
    {"335n", "物流体积(升)"},
    {"336n", "物流体积(立方米)"},
    {"337n", "千克每平方米"},
    {"340n", "物流毛重(磅)"},
    {"341n", "物流长度或第一尺寸(英寸)"},
    {"342n", "物流长度或第一尺寸(英尺)"},
    {"343n", "物流长度或第一尺寸(码)"},
    {"344n", "物流宽度、直径或第二尺寸(英寸)"},
    {"345n", "物流宽度、直径或第二尺寸(英尺)"},
    {"346n", "物流宽度、直径或第二尺寸(码)"},
    {"347n", "物流深度、厚度、高度或第三尺寸(英寸)"},
    {"348n", "物流深度、厚度、高度或第三尺寸(英尺)"},
    {"349n", "物流深度、厚度、高度或第三尺寸(码)"},
    {"350n", "面积(平方英寸)"},
    {"351n", "面积(平方英尺)"},
    {"352n", "面积(平方码)"},
    {"353n", "物流面积(平方英寸)"},
    {"354n", "物流面积(平方英尺)"},
    {"355n", "物流面积(平方码)"},
    {"356n", "净重(金衡盎司)"},
    {"357n", "净重或净容积(盎司)"},
    {"360n", "净容积(夸脱)"},
    {"361n", "净容积(美制加仑)"},
    {"362n", "物流体积(夸脱)"},
    {"363n", "物流体积(美制加仑)"},
    {"364n", "净体积(立方英寸)"},
    {"365n", "净体积(立方英尺)"},
    {"366n", "净体积(立方码)"},
    {"367n", "物流体积(立方英寸)"},
    {"368n", "物流体积(立方英尺)"},
    {"369n", "物流体积(立方码)"},
    {"37", "物流单元中所含贸易项目的数量"},
    {"390n", "应付金额(单一货币区)"},
    {"391n", "应付金额(含 ISO 货币代码)"},
    {"392n", "应付金额(单一货币区，变量贸易项目)"},
    {"393n", "应付金额(含 ISO 货币代码，变量贸易项目)"},
    {"400", "客户订单号"},
    {"401", "全球托运标识代码 (GINC)"},
    {"402", "全球装运标识代码 (GSIN)"},
    {"403", "路径代码"},
    {"410", "交货地全球位置码 (GLN)"},
    {"411", "受票方全球位置码 (GLN)"},
    {"412", "供货方全球位置码 (GLN)"},
    {"413", "最终收货方全球位置码 (GLN)"},
    {"414", "物理位置全球位置码 (GLN)"},
    {"415", "开票方全球位置码 (GLN)"},
    {"420", "交货地邮政编码(单一邮政区)"},
    {"421", "交货地邮政编码(含 ISO 国家代码)"},
    {"422", "贸易项目原产国"},
    {"423", "贸易项目初始加工国"},
    {"424", "贸易项目加工国"},
    {"425", "贸易项目拆分国"},
    {"426", "全程加工国"},
    {"427", "原产国行政区划代码"},
    {"7001", "北约物资代码 (NSN)"},
    {"7002", "UN/ECE 胴体肉与分割肉分类"},
    {"7003", "到期日期和时间"},
    {"7004", "活性效价"},
    {"7030", kApproval},
    {"7031", kApproval},
    {"7032", kApproval},
    {"7033", kApproval},
    {"7034", kApproval},
    {"7035", kApproval},
    {"7036", kApproval},
    {"7037", kApproval},
    {"7038", kApproval},
    {"7039", kApproval},
    {"710", "国家医疗保险代码 (NHRN) - 德国 PZN"},
    {"711", "国家医疗保险代码 (NHRN) - 法国 CIP"},
    {"712", "国家医疗保险代码 (NHRN) - 西班牙"},
    {"8001", "卷状产品(宽度、长度、内径、方向、拼接)"},
    {"8002", "蜂窝移动电话标识符"},
    {"8003", "Global Returnable Asset Identifier (GRAI)"},
    {"8004", "全球单个资产标识代码 (GIAI)"},
    {"8005", "单价"},
    {"8006", "贸易项目组件标识"},
    {"8007", "国际银行账号 (IBAN)"},
    {"8008", "生产日期和时间"},
    {"8017", "全球服务关系代码(服务提供方)"},
    {"8018", "全球服务关系代码(服务接受方)"},
    {"8019", "服务关系实例号 (SRIN)"},
    {"8020", "付款单参考号"},
    {"8100", "GS1-128 优惠券扩展代码 - NSC + Offer Code"},
    {"8101", "GS1-128 优惠券扩展代码 - NSC + Offer Code + 截止代码"},
    {"8102", "GS1-128 优惠券扩展代码 - NSC"},
    {"8110", "北美优惠券代码"},
    {"8200", "扩展包装 URL"},
    {"90", "贸易伙伴之间相互约定的信息"},
    {"9012K", "SCAC/PRO 格式"},
    {"9012Q", "保费"},
    {"91", kInternal},
    {"92", kInternal},
    {"93", kInternal},
    {"94", kInternal},
    {"95", kInternal},
    {"96", kInternal},
    {"97", kInternal},
    {"98", kInternal},
    {"99", kInternal},
}};

// One prompt entry plus ten multiplier entries, one for each digit 0 to 9 that n can take.
constexpr int kMultiplierEntries = 11;

}  // namespace

// std::array::at throws std::out_of_range for a row outside 0 to kRowCount − 1.
const Gs1AiTable::Row& Gs1AiTable::At(int row)
{
    return kRows.at(size_t(row));
}

QString Gs1AiTable::Code(int row)
{
    return QString::fromLatin1(At(row).code);
}

QString Gs1AiTable::Description(int row)
{
    return QString::fromUtf8(At(row).description);
}

// Only a lower-case n marks a decimal row, so "9012K" and "9012Q" are plain rows.
bool Gs1AiTable::HasDecimalDigit(int row)
{
    return Code(row).endsWith(u'n');
}

// Builds the list in entry order, so the index of a text is the multiplier entry used by FindCode
// and CodeWithMultiplier.
QStringList Gs1AiTable::MultiplierTexts()
{
    QStringList texts{QStringLiteral("请选择乘数"), QStringLiteral("x 1")};
    // digits runs from 1 to 9 and writes digits − 1 zeros after the point before the 1: digits 1
    // gives "x 0.1", 3 gives "x 0.001" and 9 gives "x 0.000000001", which brings the list to
    // eleven entries.
    for (int digits = 1; digits < kMultiplierEntries - 1; ++digits)
        texts.append(QStringLiteral("x 0.") + QString(digits - 1, u'0') + u'1');
    return texts;
}

int Gs1AiTable::FindCode(const QString& code, int& multiplierEntry)
{
    for (int row = 0; row < kRowCount; ++row) {
        const QString tableCode = Code(row);
        if (HasDecimalDigit(row)) {
            // An n row needs a code of the same length that equals its own in every character but
            // the last: "3103" and "310n" are both 4 long and share "310".
            if (code.size() != tableCode.size() || !code.startsWith(tableCode.chopped(1))) continue;
            const QChar last = code.back();
            // A digit d gives entry d + 1, so "3103" gives 4 and "3100" gives 1. Any other last
            // character, as in "310X", still takes the row but with entry 0, the prompt.
            multiplierEntry = last >= u'0' && last <= u'9' ? last.unicode() - u'0' + 1 : 0;
            return row;
        }
        // A plain row needs its exact code. A code that no row takes falls through to -1 and
        // leaves multiplierEntry unchanged.
        if (code == tableCode) {
            multiplierEntry = 0;
            return row;
        }
    }
    return -1;
}

QString Gs1AiTable::CodeWithMultiplier(int row, int multiplierEntry)
{
    const QString tableCode = Code(row);
    if (!HasDecimalDigit(row)) return tableCode;
    // Entry 0 is the prompt and has no digit, so an n row without a chosen multiplier yields an
    // empty code.
    if (multiplierEntry < 1 || multiplierEntry >= kMultiplierEntries) return QString();
    // Entry k gives the digit k − 1: row "310n" gives "3103" with entry 4 and "3109" with entry
    // 10.
    return tableCode.chopped(1) + QChar(u'0' + multiplierEntry - 1);
}

}  // namespace morvak
