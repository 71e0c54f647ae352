// The base of data objects that only hand out what they hold: a drag's source
// data, or what another program dropped. Rendering into the caller's medium,
// canonical formats and advise sinks are refused alike by all of them; each
// object answers GetData, QueryGetData, SetData and EnumFormatEtc itself.
#pragma once

#include "platform/ui/DragDrop.h"

class TGetOnlyDataObject : public IDataObject {
public:
    HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return DV_E_FORMATETC; }
    HRESULT GetCanonicalFormatEtc(const FORMATETC&, FORMATETC& formatetcOut) override
    {
        formatetcOut.ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT DAdvise(const FORMATETC&, DWORD, void*, DWORD&) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(void*& enumAdvise) override
    {
        enumAdvise = nullptr;
        return OLE_E_ADVISENOTSUPPORTED;
    }
};
