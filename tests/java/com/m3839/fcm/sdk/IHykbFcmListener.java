package com.m3839.fcm.sdk;

// Stands in for the anti-addiction SDK's listener interface.
public interface IHykbFcmListener {
    void onFcm(int code, String msg);
}
