// TProtoCluster: what the design-time check boxes and radio buttons share.
// Their property records have one layout (TClusterProps), and they count
// their items, size themselves, write their item chain and setData, and make
// their resource copies the same way; each kind keeps only its dialog, its
// default class name and its member comment (the kind's traits K).
//
// Ownership: the cluster owns its Strings (copies of the items in use) and
// Props; the dialog under design owns the cluster. A copy from MakeCopy
// belongs to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kestrel/prop_dialog_builder.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/prop_fields.h"
#include "kestrel/proto_kind.h"
#include "tv/cluster.h"

#pragma pack(push, 1)
// The property record of a cluster, 489 bytes: the data record of its
// property dialog and the bytes after the cluster part in design files.
struct TClusterProps {
    static constexpr int MaxItems = 16;

    // 0: check boxes: bit n checks box n; radio buttons: the pressed item.
    TCheckSet Default;
    TShortName Items[MaxItems];    // 2: item n at 2 + 25 n
    TShortName FieldName;          // 402
    TShortName HelpContext;        // 427
    TPropNumber HelpContextValue;  // 452: 0..65535
    TShortName ClassName;          // 456
    TPropNumber Columns;           // 481: 1..5
    TPropNumber Width;             // 485: 0..255, 0 means computed
};
#pragma pack(pop)
static_assert(sizeof(TClusterProps) == 489);

// The number of leading non-empty items (at most 16): counting stops at the
// first empty one.
int UsedItemCount(const TClusterProps& p);
// The computed width of the first n items in rows rows: items fill columns
// from top to bottom; the widest tilde-free text of each filled column,
// summed, plus 6 for every one of columns columns asked for.
int ComputedClusterWidth(const TClusterProps& p, int n, int rows, int columns);
// Props as a new cluster's: zeros, then the class name, the next default field
// name, "hcNoContext", one column and a computed width.
void SetClusterDefaults(TClusterProps& p, std::string_view className);
// The view from p: an empty item list becomes the one item " " (kept in p);
// Strings := copies of the items in use; Size from the width rule and the
// rows; Value := Default.
void ApplyCluster(TCluster& c, TClusterProps& p);
// The cluster's statements into out (the item chain, each item a literal
// that compiles, the value and setData, help context, insert), then its
// member line "ushort " name ";  //" comment, cut to 50 characters.
void WriteClusterCode(TSourceFile& out, const TCluster& c, const TClusterProps& p,
                      std::string_view comment);
// Gives a copy every non-empty item among all 16, in order; Value := Default
// and HelpCtx from HelpContextValue.
void FillClusterCopy(TCluster& copy, const TClusterProps& p);
// The texts of every non-empty item among all 16, in order, for a copy.
std::vector<std::string> NonEmptyItems(const TClusterProps& p);
// The fields of TClusterProps by name, in record order, with Default in
// defaultFormat (CheckSet for check boxes, Choice for radio buttons) picking
// among the Items. Static storage.
std::span<const TPropField> ClusterPropFields(TPropFormat defaultFormat);
// Whether the cluster read from a design file is one the designer makes: at
// most 16 strings, no name longer than 24 characters, the numbers within
// their fields' ranges.
bool ClusterLoadSound(const TCluster& c, const TClusterProps& p);

// The shared part of a cluster kind K (check boxes, radio buttons), derived
// from the framework's cluster Base. K gives, as the one file of its
// particulars:
//   static constexpr uint16_t StreamType;
//   static constexpr std::string_view DefaultClassName, Comment;
//   static const TPropDialogTable& DialogTable();
//   static constexpr TPropFormat DefaultFormat;  // how Default picks items
// a private default constructor (Add's, reached through Init) and the stream
// constructor.
template <class Base, class K>
class TProtoCluster : public TProtoKind<Base, TClusterProps, TDesignForm{}> {
    using Kind = TProtoKind<Base, TClusterProps, TDesignForm{}>;

public:
    // Add: runs the property dialog and returns the new cluster inserted into
    // the dialog under design, or nil when the user did not confirm.
    static K* Init() { return static_cast<K*>(AddControl(std::unique_ptr<K>(new K))); }

    std::unique_ptr<TDialog> NewPropertyDialog() const override {
        return BuildPropertyDialog(K::DialogTable());
    }
    // The fields of TClusterProps by name, in record order.
    static std::span<const TPropField> PropFields() { return ClusterPropFields(K::DefaultFormat); }

    void Apply() override { ApplyCluster(*this, this->Props); }
    void WriteCode(TSourceFile& out) override {
        WriteClusterCode(out, *this, this->Props, K::Comment);
    }
    // A plain Base (never the user's class) with every non-empty item.
    std::unique_ptr<TView> MakeCopy() const override {
        auto copy = std::make_unique<Base>(TRect(this->Origin, this->Origin + this->Size),
                                           MakeSItems(NonEmptyItems(this->Props)));
        FillClusterCopy(*copy, this->Props);
        return copy;
    }

protected:
    // Add: bounds (50,5)-(56,7) and the one item " ", then the defaults.
    TProtoCluster() : Kind(TRect(50, 5, 56, 7), MakeSItems({" "})) {
        SetClusterDefaults(this->Props, K::DefaultClassName);
    }
    // Load: the cluster part and the 489 bytes; a cluster the designer does
    // not make is the stream's error.
    explicit TProtoCluster(TStream& S) : Kind(S) {
        if (!ClusterLoadSound(*this, this->Props))
            S.Error(stReadError, 0);
    }
};

// The property dialog of a cluster kind, "Add/Edit " kind: the cluster of 16
// one-space items beside the 16 item lines fills Default (defaultControl, a
// CheckBoxes or RadioButtons row, with help context hcDefault; the item lines
// have hcItems), then the field name, the help-context pair, the class name,
// the columns and the width, Cancel and Ok.
TPropDialogTable ClusterDialogTable(std::string_view kind, TPropControl defaultControl,
                                    uint16_t hcDefault, uint16_t hcItems);
